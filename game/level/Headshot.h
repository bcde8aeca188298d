#pragma once
// The floating headshot text: flies from the "transform" marker towards one of the objects tagged
// "target" on the HUD and removes itself after two seconds.
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class Headshot : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> parent;
  eng::Ref<eng::Transform> target;
  float speed = 8;
  std::vector<eng::Ref<eng::SceneObject>> targets;
  int targetnumber = 0;

  /// Seconds a headshot text lives.
  static constexpr double kLifetime = 2.0;

  void fields(eng::FieldVisitor& v) override;
  void onEnabled() override;
  void onFrame() override;
  void Destroyy();
};

/// Shakes a camera's local position while shakeDuration is above zero.
class camershakeEffect : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> camTransform;
  float shakeDuration = 0;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1.0f;
  eng::Vec3 originalPos{0};

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onEnabled() override;
  void onFrame() override;
};

/// On pause-like panels: freezes time while shown; its button unfreezes.
class Timescalecheck : public eng::Behaviour {
 public:
  void onEnabled() override;
  void timescaleon();
};

/// Holds a turret soldier's neck at a fixed local rotation over the animated pose.
class TurretSoldierNeckResetter : public eng::Behaviour {
 public:
  eng::Vec3 NectRotation{0};
  eng::Ref<eng::Transform> Neck;
  void fields(eng::FieldVisitor& v) override;
  void onAfterFrame() override;
};
