#pragma once
// The head collider of a zombie or a zombie dog: a hit here is a headshot, reported to the level
// controller; the bullet that hit deals the headshot's damage.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class GameControllerScript;

class ZombieHead : public eng::Behaviour {
 public:
  eng::Ref<GameControllerScript> GCS;
  eng::Ref<eng::SceneObject> Head;
  bool isDogHead = false;

  /// Seconds after the start before the head's collider is switched on.
  static constexpr double kResetColliderDelay = 2;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  /// Called by bullets that hit this collider.
  void OnHeadShot();
  /// Switches on the collider on the head's own object.
  void ResetCollider();
};
