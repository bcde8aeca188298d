#pragma once
// The zombie's attack: a scan of a short cone for the player, soldiers and barricades, and the
// strikes, one per attack animation inside its hit window, `AttackDelay` seconds apart.
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
class Collider;
class SceneObject;
}
class MorviZombieStateManager;
class VantorFPSController;
class DynamicBarricades;
class ShooterAIStateManager;

class ZombieAttackBehaviour {
 public:
  eng::Ref<VantorFPSController> Player;
  eng::Ref<DynamicBarricades> Barricade;
  eng::Ref<ShooterAIStateManager> ShooterAI;
  float AttackDistance = 2;
  float Angle = 0;
  float SearchIterationTime = 0.25f;
  eng::LayerMask targetMask = 9;
  eng::LayerMask obstacleMask = 10;
  float AttackDelay = 1;
  int maxDamage = 10;
  int minDamage = 5;
  eng::Ref<MorviZombieStateManager> _stateManager;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _MorviAgent;
  bool isAttacking = false;
  bool hasAttacked = false;
  bool canAttack = false;
  bool isAttackingBarricades = false;
  float _timer = 0;
  std::vector<eng::Ref<eng::SceneObject>> visibleTargets;

  void fields(eng::FieldVisitor& v);
  void Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// The attack-scan routine: forever, wait `SearchIterationTime` seconds, then scan.
  eng::Routine SearchAttackTargetsCoroutine();
  /// One attack scan.
  void SearchAttackTargets();
  /// The physics step of `Attacking`.
  void Attack();
  /// Horizontal unit vector at `angle` degrees (plus the zombie's yaw unless global); zero
  /// without a state manager. For drawing the attack cone.
  eng::Vec3 DirFromAngle(float angle, bool isAngleGlobal) const;

 private:
  /// What the scan found in clear view decides the slot and the state.
  void considerTarget(eng::SceneObject& c);
  /// The single strike of the current attack animation.
  void strike();
  /// The position the zombie faces while attacking, if any target is held.
  bool facedTarget(eng::Vec3& out) const;

  /// The colliders of the last scan (kept: a scan every step allocates nothing).
  std::vector<eng::Collider*> inRange_;
};
