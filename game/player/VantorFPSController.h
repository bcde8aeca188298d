#pragma once
// The first-person player: reads the inputs every frame, runs the movement state machine, moves
// the character capsule after all frame updates, and owns health, damage and death.
#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "player/Locomotion.h"
#include "player/PlayerHealth.h"
#include "player/VantorFPSInputs.h"

namespace eng {
class Camera;
class CharacterController;
}  // namespace eng

class CameraController;

class VantorFPSController : public eng::Behaviour {
 public:
  /// A frame shorter than this (seconds of game time) counts as frozen: the capsule is not moved.
  static constexpr float kFrozenFrame = 1e-6f;

  static inline eng::Ref<VantorFPSController> Instance;

  VantorFPSInputs Inputs;
  ::Locomotion Locomotion;
  PlayerHealth Health;
  bool lockMovement = false;
  eng::Ref<CameraController> camController;
  eng::Ref<eng::Camera> _camera;
  /// Velocity applied to the capsule, m/s.
  eng::Vec3 moveDir{0};
  bool wasGrounded = false;
  bool Walking = true;
  bool Jumping = false;
  float fallTimer = 0;
  eng::Ref<eng::CharacterController> charController;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onAfterFrame() override;

  void Initialize();
  /// After all frame updates: Move() then Crouch(), unless lockMovement.
  void HandleVantor();
  void Move();
  void Crouch();
  /// Grounded: keeps the capsule pressed down, or takes a pending jump request.
  void Jump();
  /// The state machine; the one place that sets Locomotion.CurrentPlayerState.
  void ManagePlayerStates();

  /// Heals by `amount`, at most up to the maximum.
  void HealthkitPickup(int amount);
  /// Shake, vignette, bars and hit sound of a hit the player survives.
  void TakeDamageEffect();
  /// The death sequence: death camera, weapon dropped or hidden, HUD faded, game-over screen.
  void Die();

 private:
  void dropWeapon();
};
