#pragma once
// The scene-wide mirror of the player and weapon states, and owner of the awareness sensor: the
// noise sphere on the player whose radius tells the AIs how far the player is heard.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "player/PlayerStates.h"
#include "weapons/WeaponState.h"

class gc_StateManager : public eng::Behaviour {
 public:
  /// Layer of the awareness sensor (named "AwarenessTrigger" in the project settings).
  static constexpr int kSensorLayer = 13;

  PlayerStates currentPlayerState = PlayerStates::Idle;
  WeaponState currentWeaponState = WeaponState::Idle;
  static inline eng::Ref<gc_StateManager> Instance;
  eng::Ref<eng::SceneObject> Player;
  eng::Ref<eng::SceneObject> sensorCollider;
  float sensorRadius = 5;
  float radiusWhileRunning = 0;
  float radiusWhileShooting = 0;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  /// Every physics step: silent, heard running, or heard firing.
  void onPhysicsStep() override;

  /// Creates the sensor "Awareness Sensor" under the player (silent at first).
  void AddTriggerToPlayer();
  void SetTriggerRadius(float radius);
};
