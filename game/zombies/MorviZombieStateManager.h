#pragma once
// The zombie: one behaviour on its root that owns the behaviour objects of every concern, decides
// the state each physics step and runs the behaviour object of that state. Also the zombie's
// trigger handling, root motion, head look and its two deaths (animated and ragdoll).
//
// A zombie dies once: from the first death on its state stays `Die` whatever its scans, meal or
// traversal do afterwards, and it reports exactly one kill.
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "level/CountedEnemy.h"
#include "zombies/DrawGizmos.h"
#include "zombies/MorviZombieHealth.h"
#include "zombies/MorviZombieSFX.h"
#include "zombies/ZombieAttackBehaviour.h"
#include "zombies/ZombieChaseTargetBehaviour.h"
#include "zombies/ZombieEatingBehaviour.h"
#include "zombies/ZombieIdleBehaviour.h"
#include "zombies/ZombieLocomotionBehaviour.h"
#include "zombies/ZombieOffMeshBehaviour.h"
#include "zombies/ZombiePatrolBehaviour.h"
#include "zombies/ZombieSightBehaviour.h"
#include "zombies/ZombieStates.h"

namespace eng {
class Animator;
class Collider;
class RigidBody;
}

class MorviZombieStateManager : public eng::Behaviour, public CountedEnemy {
 public:
  ZombieStates currentZombieState = ZombieStates::Idle;
  ZombieLocomotionBehaviour Locomotion;
  ZombieIdleBehaviour idleBehaviour;
  ZombiePatrolBehaviour patrolBehaviour;
  ZombieSightBehaviour sightBehaviour;
  ZombieChaseTargetBehaviour chaseBehaviour;
  ZombieAttackBehaviour attackBehaviour;
  ZombieEatingBehaviour eatingBehaviour;
  ZombieOffMeshBehaviour offmeshBehaviour;
  DrawGizmos drawGizmos;
  MorviZombieHealth ZombieHealthStats;
  MorviZombieSFX ZombieSFX;
  eng::Ref<eng::Animator> _animator;
  float _globalDelayTimer = 0;
  std::vector<eng::Ref<eng::RigidBody>> AllChildRBodies;
  std::vector<eng::Ref<eng::Collider>> AllColliders;
  bool locomotionToggle = false, idleToggle = false, patrolToggle = false, sightToggle = false,
       chaseToggle = false, attackToggle = false, healthToggle = false, zSFXToggle = false,
       gizmoToggle = false, eatingToggle = false, offmeshToggle = false;

  /// Height above the target's position that the head looks at (m).
  static constexpr float kHeadLookHeight = 1;
  /// Agent speed while a turn on the spot plays (m/s).
  static constexpr float kTurningSpeed = 0.1f;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onPhysicsStep() override;
  void onRootMotion() override;
  void onIK(int layer) override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

  /// Decides the state (physics step).
  void IdentifyStates();
  /// Runs the behaviour of the current state and the debug drawing once.
  void SetState();
  /// Starts the off-mesh crossing unless one is prepared already.
  void TraverseOffMesh();
  /// Puts the "Last Known Position" marker at `p` and chases it, when `p` is the player or a
  /// noise and the zombie was chasing one.
  void SetLastPlayerPositionVector(eng::SceneObject* p);
  /// Ends a walk at a patrol point or marker.
  void OnDestinationReached();
  /// The death sequence (animated death); reports the kill.
  void Die();
  /// Dies as a ragdoll thrown by an explosion of `force` at `pos` reaching `radius` metres.
  void PerformRagdollDeath(float force, eng::Vec3 pos, float radius);

  /// The one place that changes `currentZombieState`; a dead zombie stays `Die`.
  void setZombieState(ZombieStates s);
  /// True from the start of the death sequence on.
  bool isDead() const { return dead_; }

  eng::SceneObject& enemyObject() override { return object(); }
  bool enemyAlive() const override { return !dead_; }
  std::string_view enemyKind() const override { return "zombie"; }
  /// The collider on the object of its ZombieHead, if any.
  const eng::Collider* enemyHead() const override;
  /// Where a ragdoll death's explosion is centred: the chest bone, in world space.
  eng::Vec3 ragdollExplosionCentre() const;
  /// The crossing routine ended; a zombie that died on the link now loses its agent.
  void onTraversalFinished();

 private:
  /// Runs the behaviour object of the current state.
  void runStateBehaviour();
  void prepareRagdoll();
  void removeAgent();
  bool carriesSpawnHelper() const;

  bool dead_ = false;
};
