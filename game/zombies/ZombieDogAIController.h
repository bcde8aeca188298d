#pragma once
// The zombie dog: a four-legged enemy on the engine's navigation walker, apart from the zombie's
// state machine. It patrols its points, turns on the player when it spots the player or is hurt,
// bites at a fixed rhythm while the player is in reach, and dies once when its HealthScript runs
// out. Trigger volumes on the dog (spotting, attack reach) and its HealthScript's events call its
// operations; it counts itself into the level before its first frame and reports its one kill.
// Blades and blasts hurt it through its HealthScript; a bullet's fixed HealthScript damage and a
// head shot are the firearm's and the head's.
//
// The walker reads the agent's speed as a gait (WalkSpeed, RunSpeed); how fast each gait covers
// ground is the dog's WalkPace and RunPace.
#include <string>
#include <vector>

#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "level/CountedEnemy.h"

namespace eng {
class Animator;
class NavMeshAgent;
class NavWalker;
class RigidBody;
}
class GameControllerScript;

class ZombieDogAIController : public eng::Behaviour, public CountedEnemy {
 public:
  eng::Ref<GameControllerScript> GC;
  eng::Ref<eng::RigidBody> rb;
  std::vector<eng::Ref<eng::RigidBody>> AdditionalRigidBodies;
  std::vector<eng::Ref<eng::SceneObject>> PatrolPoints;
  eng::Ref<eng::NavMeshAgent> NMA;
  eng::Ref<eng::NavWalker> AICC;
  eng::Ref<eng::Animator> Anim;
  bool spottedPlayer = false;
  bool isAlive = true;
  /// Kept for designers; the patrol wait is the fixed waitTime.
  float PatrolWaitTime = 10;
  /// Agent speed (gait) while patrolling and while going for the player.
  float WalkSpeed = 0.01f;
  float RunSpeed = 0.3f;
  /// Ground covered per second while patrolling and while going for the player (m/s).
  float WalkPace = 1.2f;
  float RunPace = 4.5f;
  /// Bone (path below the dog) that the head's hit sphere rides, so it follows the animation.
  std::string HeadBone = "Hips/Spine/Chest/Neck/Head";
  /// Invoked after every bite.
  eng::EventList OnAttackEvents;
  /// Seconds the dog heads for one patrol point before the next.
  float waitTime = kPatrolWait;
  int currentPatrolPoint = 0;
  bool CanAttack = false;

  static constexpr float kPatrolWait = 10;
  /// A bite re-arms this long after it is made (s).
  static constexpr double kBiteRearm = 0.5;
  /// After a bite the routine waits this long, and every pass of its loop this much more (s).
  static constexpr double kAfterBite = 1;
  static constexpr double kBitePass = 0.4;
  /// Damage of a bite: from kBiteMin up to, not including, kBiteMaxExclusive.
  static constexpr int kBiteMin = 1;
  static constexpr int kBiteMaxExclusive = 3;
  /// Seconds from the death to the removal of the dog's parent object.
  static constexpr double kRemoveDelay = 2;
  /// Height of the dog's chest above its feet (m).
  static constexpr float kAimHeight = 0.45f;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;

  /// Heads for each patrol point in turn for waitTime seconds, until the dog spots the player.
  eng::Routine Patrol();
  /// Bites while the dog lives and the player is in reach.
  eng::Routine AttackPlayer();
  void FoundPlayer();
  void PlayerInAttackRange();
  void PlayerNotInAttackRange();
  /// From the HealthScript's hit events: a hit reaction, and the dog turns on the player.
  void OnGetHit();
  /// From the HealthScript's death events; only the first counts.
  void OnDeath();
  void PlayerGetsAttacked();
  void DamagePlayer();
  void resetCanAttack();

  eng::SceneObject& enemyObject() override { return object(); }
  bool enemyAlive() const override { return isAlive; }
  std::string_view enemyKind() const override { return "dog"; }
  const eng::Collider* enemyHead() const override;
  float enemyAimHeight() const override { return kAimHeight; }

 private:
  void setGait(float agentSpeed, float pace);
  void setAnimBool(const char* name, bool on);
  void setAnimTrigger(const char* prefix);
};
