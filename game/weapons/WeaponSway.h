#pragma once
// The weapon's drift with the look input around its resting position.
#include <string>

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

struct WeaponSway {
  /// Look axes read on desktop.
  std::string MouseX = "Mouse X";
  std::string MouseY = "Mouse Y";
  float moveAmount = 3;
  /// Rate of the smoothing towards the swayed position, per second.
  float moveSpeed = 2;
  float moveX = 0;
  float moveY = 0;
  /// Resting local position (set from the weapon's placement by the handler).
  eng::Vec3 defPos{0};
  eng::Vec3 newPos{0};

  /// Share of moveAmount applied to touch look input (pixels per frame are large).
  static constexpr float kTouchScale = 10;

  void fields(eng::FieldVisitor& v);
  /// Moves the weapon one step towards its swayed position and returns its new local position.
  eng::Vec3 Sway(eng::SceneObject& weapon);
};
