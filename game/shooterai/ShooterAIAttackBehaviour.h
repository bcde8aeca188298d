#pragma once
// What a soldier shoots at: an attack scan every `SearchIterationTime` seconds fills the target
// slots (player, soldier, turret, zombie) and sends the soldier into `Firing`; the firing step
// keeps it standing, turns it to its target and shoots or reloads once per `FireDelay`.
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class Animator;
class Collider;
class NavMeshAgent;
}  // namespace eng
class MorviZombieStateManager;
class ShooterAIStateManager;
class Turret;
class VantorFPSController;

class ShooterAIAttackBehaviour {
 public:
  eng::Ref<VantorFPSController> Player;
  eng::Ref<ShooterAIStateManager> ShooterAI;
  eng::Ref<::Turret> Turret;
  eng::Ref<MorviZombieStateManager> Zombie;
  /// Attack scan radius (m).
  float AttackDistance = 10;
  /// Full attack field-of-view angle (degrees).
  float Angle = 0;
  float SearchIterationTime = 0.25f;
  eng::LayerMask targetMask = 0;
  eng::LayerMask obstacleMask = 0;
  /// Seconds of one fire period.
  float FireDelay = 1;
  bool isReloading = false;
  eng::Ref<ShooterAIStateManager> _stateManager;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _shooterAIAgent;
  bool hasAttacked = false;
  float _timer = 0;
  std::vector<eng::Ref<eng::SceneObject>> visibleTargets;

  void fields(eng::FieldVisitor& v);
  void Initialize(ShooterAIStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// The attack routine: forever, wait `SearchIterationTime` seconds, then scan.
  eng::Routine SearchAttackTargetsCoroutine();
  /// One attack scan.
  void SearchAttackTargets();
  /// The firing step (every physics step in `Firing`).
  void Attack();
  /// Rounds left, or the aim-debug switch.
  bool CanAttack() const;
  /// Faces the target the soldier fights (dead targets leave their slot here).
  void RotateTowardsTarget();
  /// Bends the spine pivot towards the first filled slot.
  void RotateSpine();
  /// Horizontal unit vector at `angle` degrees (plus the soldier's yaw unless global).
  eng::Vec3 DirFromAngle(float angle, bool isAngleGlobal) const;
  /// The object of the first filled slot in the order player, soldier, zombie, turret.
  eng::SceneObject* spineTarget() const;
  /// No slot is filled.
  bool empty() const;
  /// Empties every slot.
  void clearSlots();

 private:
  /// The colliders of the last scan (kept: a scan every step allocates nothing).
  std::vector<eng::Collider*> inRange_;
};
