#pragma once
// The zombie's hunger: it runs down after a full period, lets the zombie claim food, and fills
// up again while the zombie eats the food it touched.
#include <string>

#include "engine/data/Fields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
class ParticleEffect;
class SceneObject;
}
class MorviZombieStateManager;

class ZombieEatingBehaviour {
 public:
  std::string FoodTag = "Food";
  eng::Ref<eng::SceneObject> EatingPfx;
  eng::Ref<eng::SceneObject> currentFoodSource;
  float Hunger = 100;
  float currentHunger = 0;
  float depletionRate = 3;
  float replenishRate = 6;
  float bellyFilledDuration = 15;
  float _timer = 0;
  bool isEating = false;
  bool canEat = false;
  eng::Ref<MorviZombieStateManager> _stateManager;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _MorviAgent;
  eng::Ref<eng::ParticleEffect> Pfx;
  bool cacheHeadTrack = false;

  void fields(eng::FieldVisitor& v);
  /// Stores the references, fills the belly and puts a stopped copy of the effect on the head.
  void Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// The hunger routine (every frame while the zombie exists).
  eng::Routine DepleteHunger();
  /// The physics step of `Eating`.
  void Eat();
  /// One eating step.
  void StartEatBehaviour();
  /// Ends the meal (full, or broken off): the zombie counts as full and patrols again.
  void ExitEatBehaviour();

  /// The layer-0 state in which the effect plays.
  static constexpr const char* kBitingState = "Biting Loop";
};
