#pragma once
// A soldier: one behaviour on its root that owns the behaviour objects of every concern (idle,
// patrol, chase, companion, sight, attack, weapon, health, aim, audio, debug drawing), decides
// the state each physics step and runs the behaviour object of that state. Also its trigger
// handling (noises and "Last Known Position" markers), root motion, inverse kinematics and death.
//
// Soldiers do not count as the level's enemies: a death only runs `OnDeath`.
#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Listed.h"
#include "shooterai/ShooterAIAimIK.h"
#include "shooterai/ShooterAIAttackBehaviour.h"
#include "shooterai/ShooterAIAudioManager.h"
#include "shooterai/ShooterAIChaseBehaviour.h"
#include "shooterai/ShooterAICompanionBehaviour.h"
#include "shooterai/ShooterAIHealth.h"
#include "shooterai/ShooterAIIdleBehaviour.h"
#include "shooterai/ShooterAIPatrolBehaviour.h"
#include "shooterai/ShooterAISightBehaviour.h"
#include "shooterai/ShooterAIStates.h"
#include "shooterai/ShooterAIWeaponBehaviour.h"
#include "world/HealthbarOwner.h"
#include "zombies/DrawGizmos.h"

namespace eng {
class Animator;
class NavMeshAgent;
}  // namespace eng
class VantorFPSController;

class ShooterAIStateManager : public eng::Behaviour, public HealthbarOwner, public eng::Listed<ShooterAIStateManager> {
 public:
  int healthbarHealth() const override { return Health.Health; }
  void setHealthbar(Healthbar* bar) override;
  int healthbarRank() const override { return kSoldierRank; }
  ShooterAIStates currentShooterState = ShooterAIStates::Idle;
  AIType _AIType = AIType::Enemy;
  /// The player a companion follows and looks at.
  eng::Ref<VantorFPSController> Player;
  /// Locomotion blend, written to "Vertical".
  float walkAnimation = 0;
  ShooterAICompanionBehaviour CompanionBehaviour;
  ShooterAIIdleBehaviour IdleBehaviour;
  ShooterAIPatrolBehaviour PatrolBehaviour;
  ShooterAIChaseBehaviour ChaseBehaviour;
  ShooterAISightBehaviour SightBehaviour;
  ShooterAIAttackBehaviour AttackBehaviour;
  ShooterAIWeaponBehaviour WeaponBehaviour;
  ShooterAIHealth Health;
  ShooterAIAimIK AimIK;
  DrawGizmos DrawGizmosBehaviour;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _shooterAIAgent;
  /// Seconds waited at the current patrol point.
  float _globalDelayTimer = 0;
  /// The left hand holds the rifle (cleared while a hit reaction plays).
  bool setHandsIK = true;
  ShooterAIAudioManager _audioManager;
  eng::EventList OnDeath;
  int tabCount1 = 0, tabCount2 = 0, tabCount3 = 0;
  std::string tabName;

  /// Height above a target's position that the head looks at (m).
  static constexpr float kHeadLookHeight = 1;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onRootMotion() override;
  void onIK(int layer) override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
  void onDestroyed() override;

  /// Decides the state when the soldier has no target (physics step).
  void IdentifyStates();
  /// Runs the behaviour object of the state, then the noise sphere and the debug drawing.
  void SetState();
  /// Puts the marker at `p` and chases it, when `p` is the player or a noise and the soldier was
  /// chasing one.
  void SetLastPlayerPositionVector(eng::SceneObject* p);
  /// Ends a walk to a marker: forgets every target and stands.
  void OnDestinationReached();
  /// The death sequence (once).
  void Die();

  /// The one place that changes `currentShooterState`; a dead soldier stays `Die`.
  void setState(ShooterAIStates s);
  /// The agent, or nullptr once removed.
  eng::NavMeshAgent* agent() const;
  /// Smooths `walkAnimation` towards `target` at `rate` over the step and writes "Vertical".
  void blendWalk(float target, float rate);
  /// Turns upright to face `point` (nothing when it is straight above or below, or not finite).
  void faceTowards(eng::Vec3 point);
  /// The player a companion follows: `Player`, else the scene's player (logged once when none).
  VantorFPSController* followedPlayer();
  /// `o` is this soldier or one of its parts.
  bool isOwnCollider(const eng::SceneObject& o) const;

 private:
  void ik(eng::Animator& animator);
  void warnMissing();
};
