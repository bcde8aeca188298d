#pragma once
// Marks around the crosshair that point at whoever just hurt the player, wherever the attacker
// is (behind the player lights the lower side of the ring). Each hit lights a mark on a ring at
// the attacker's bearing from the view; the mark follows the attacker while the player turns and
// fades out over fadeDuration. The marks are the images among the indicator's children.
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

class DamageDirectionIndicator : public eng::Behaviour {
 public:
  static inline eng::Ref<DamageDirectionIndicator> Instance;

  /// Seconds a mark takes to fade out.
  float fadeDuration = 1.0f;
  /// Distance of the marks from the crosshair (canvas units).
  float ringRadius = 110;
  /// A mark's length along the ring and its thickness across it (canvas units).
  float markLength = 110;
  float markThickness = 16;
  /// Hits whose bearings lie closer than this (degrees) share one mark.
  float mergeAngle = 30;
  /// The strongest opacity of a fresh mark.
  float maxAlpha = 0.85f;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFrame() override;

  /// A hit from `attacker` (world point). Lights the mark nearest its bearing or the oldest one.
  void Show(eng::Vec3 attacker);
  /// Reports a hit to the indicator of the running HUD, if there is one.
  static void Report(eng::Vec3 attacker);
  /// The attacker's bearing from the view, degrees: 0 ahead, 90 right, 180 behind, -90 left.
  static float Bearing(eng::Vec3 eye, eng::Vec3 viewForward, eng::Vec3 attacker);

 private:
  struct Mark {
    eng::Ref<eng::Image> image;
    eng::Ref<eng::RectTransform> rect;
    eng::Vec3 attacker{0};
    float age = 0;
    bool lit = false;
  };
  void place(Mark& m, float bearingDegrees) const;
  std::vector<Mark> marks_;
};
