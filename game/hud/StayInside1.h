#pragma once
// Keeps a minimap icon above its object and, when the object is far, pinned to the rim of the
// minimap: an icon farther than MinimapSize from the minimap camera's point is pulled in along
// the line towards it.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class StayInside1 : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> MinimapCam;
  /// Radius within which icons stay (m).
  float MinimapSize = 10;
  eng::Vec3 TempV3{0};

  /// The camera's point lies this far below the camera (m).
  static constexpr float kCameraDrop = 0.5f;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onFrame() override;
  void onAfterFrame() override;
};
