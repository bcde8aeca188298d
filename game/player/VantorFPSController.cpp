/*
 * Drives the player in two passes per frame. The frame update gathers the inputs, then derives the
 * state from the capsule's ground contact and velocity; the after-frame pass turns the same inputs
 * into a velocity and moves the capsule. The state therefore reflects the previous frame's move,
 * and Walking, written by Move(), reaches the state machine one frame later. moveDir carries the
 * vertical speed from frame to frame, shared by gravity, jumping and landing.
 */
#include "player/VantorFPSController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "player/CameraController.h"
#include "player/gc_PlayerHealthManager.h"
#include "player/gc_StateManager.h"

ENG_COMPONENT(VantorFPSController);
ENG_OPERATION(VantorFPSController, HealthkitPickup);
ENG_OPERATION(VantorFPSController, TakeDamageEffect);
ENG_OPERATION(VantorFPSController, Die);

namespace {
// Below this speed (m/s) the player stands still.
constexpr float kStillSpeed = 0.01f;
}  // namespace

void VantorFPSController::fields(eng::FieldVisitor& v) {
  v("Inputs", Inputs);
  v("Locomotion", Locomotion);
  v("Health", Health);
  v("lockMovement", lockMovement);
}

void VantorFPSController::onWake() { Instance.reset(this); }

void VantorFPSController::onFirstFrame() { Initialize(); }

void VantorFPSController::onFrame() {
  Inputs.HandleInputs();
  ManagePlayerStates();
}

void VantorFPSController::onAfterFrame() { HandleVantor(); }

void VantorFPSController::Initialize() {
  charController.reset(object().getComponent<eng::CharacterController>());
  if (!charController) eng::log::error("VantorFPSController: the player object has no CharacterController");
  _camera.reset(eng::Camera::main());
  camController.reset(object().getComponentInChildren<CameraController>());
  Locomotion.CurrentPlayerState = PlayerStates::Idle;
  Locomotion.footStepSource.reset(&object().addComponent<eng::AudioSource>());
  // The name must match the one Die() gives to stopRoutine, or the footsteps would go on after
  // death.
  startRoutine(Locomotion.PlayFootSound(Health), "PlayFootSound");
  fallTimer = 0;
  if (gc_StateManager* states = gc_StateManager::Instance.get()) states->radiusWhileRunning = Locomotion.HearRange;
  Inputs.camController = camController;
  // Comes before the display's Initialize, which is handed the health values as they stand after
  // this call.
  Health.Initialize(*this);
  if (gc_PlayerHealthManager* display = gc_PlayerHealthManager::Instance.get())
    display->Initialize(Health.Health, Health.currentHealth);
}

void VantorFPSController::ManagePlayerStates() {
  eng::CharacterController* cc = charController.get();
  if (!cc) return;
  const bool grounded = cc->isGrounded();
  PlayerStates& state = Locomotion.CurrentPlayerState;
  if (!grounded) fallTimer += eng::time().delta();

  // wasGrounded starts false, so a player who begins on the ground also passes through here once,
  // with a fallTimer of 0.
  if (!wasGrounded && grounded) {
    // Needs the air time before it is cleared below. The timer counts the rise of a jump as well
    // as the drop: 0.4 s up and 0.6 s down are passed as 1 s.
    Health.CalculateFallDamage(fallTimer);
    Locomotion.PlayJumpNLandSound(false);
    Jumping = false;
    moveDir.y = 0;
    // Landing lasts one frame: if the capsule stays grounded, the next frame takes the last branch
    // and picks a ground state.
    state = PlayerStates::Landing;
    fallTimer = 0;
  } else if (!grounded) {
    // Walking off a ledge ends up here too, without the Jumping flag, which only Jump() sets.
    state = PlayerStates::Jumping;
  } else {
    const float s = glm::length(cc->velocity());
    const bool crouch = Inputs.crouchInput;
    // Standing still is tested first, so a motionless crouched player counts as Idle, not
    // Crouching.
    if (s < kStillSpeed) state = PlayerStates::Idle;
    else if (Walking && !crouch) state = PlayerStates::Walking;
    else if (s > kStillSpeed && !Walking && !crouch) state = PlayerStates::Running;
    else if (crouch) state = PlayerStates::Crouching;
  }

  wasGrounded = cc->isGrounded();
  if (gc_StateManager* states = gc_StateManager::Instance.get()) states->currentPlayerState = state;
}

void VantorFPSController::HandleVantor() {
  // The lock also holds back gravity and the crouch height, while ManagePlayerStates() goes on
  // running.
  if (lockMovement) return;
  Move();
  Crouch();
}

void VantorFPSController::Move() {
  eng::CharacterController* cc = charController.get();
  Walking = !Inputs.runInput;
  float v = Inputs.runInput ? Locomotion.runSpeed : Locomotion.walkSpeed;
  // Crouching overrides running; the speed boost is then added to whichever speed was chosen.
  if (Inputs.crouchInput) v = Locomotion.crouchSpeed;
  const float V = v + Locomotion.SpeedBoostEnabled();

  // The camera's full forward: looking up or down shortens the ground part of a forward walk.
  const eng::Transform* view = _camera ? &_camera->transform() : &transform();
  const eng::Vec3 d = view->forward() * Inputs.inputVector.y + view->right() * Inputs.inputVector.x;
  // Only x and z are replaced, so the vertical speed survives for gravity to build on. With V at 4
  // and the view pitched 60 degrees down, a full forward input gives 2 m/s along the ground.
  moveDir.x = V * d.x;
  moveDir.z = V * d.z;

  const float dt = eng::time().delta();
  if (cc && cc->isGrounded()) Jump();
  else moveDir += eng::physics::gravity() * Locomotion.gravityEffector * dt;

  // The frame's own game time, so speed does not follow the frame rate and a frozen world
  // (pause, end panels, inventory) keeps the player where it is.
  if (cc && cc->isActiveAndEnabled() && dt > kFrozenFrame) cc->move(moveDir * dt);
  Locomotion.footSoundDelay = 1 / V;
}

void VantorFPSController::Jump() {
  // Set rather than added to, so no downward speed builds up while the player stands on the
  // ground.
  moveDir.y = -Locomotion.fallSpeed;
  if (!Inputs.jumpInput) return;
  moveDir.y = Locomotion.jumpSpeed;
  // HandleInputs() never clears a request, so leaving it set would start another jump at the next
  // grounded frame.
  Inputs.jumpInput = false;
  Jumping = true;
  Locomotion.PlayJumpNLandSound(true);
}

void VantorFPSController::Crouch() {
  if (eng::CharacterController* cc = charController.get())
    cc->setHeight(Inputs.crouchInput ? Locomotion.crouchHeight : Locomotion.normalHeight);
}
