/*
 * Runs hunger as two opposing processes: DepleteHunger drains it frame by frame, and Eat raises it
 * one step per call. They meet in isEating, canEat and _timer: the routine sets canEat once the
 * belly period has passed, Eat needs it to go on, and isEating pauses the routine during a meal.
 * Ending the meal clears all three, so a fresh full period follows. Initialize must come first,
 * since the eating steps do nothing without the state manager.
 */
#include "zombies/ZombieEatingBehaviour.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "zombies/MorviZombieFood.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieConventions.h"

void ZombieEatingBehaviour::fields(eng::FieldVisitor& v) {
  v("FoodTag", FoodTag);
  v("EatingPfx", EatingPfx);
  v("Hunger", Hunger);
  v("depletionRate", depletionRate);
  v("replenishRate", replenishRate);
  v("bellyFilledDuration", bellyFilledDuration);
}

void ZombieEatingBehaviour::Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent,
                                       eng::Animator* animator) {
  _stateManager.reset(&manager);
  _MorviAgent.reset(agent);
  _animator.reset(animator);
  currentHunger = Hunger;
  cacheHeadTrack = manager.chaseBehaviour.useHeadTrack;
  eng::SceneObject* effectTemplate = EatingPfx.get();
  if (!effectTemplate) return;
  // Without an animator or a head bone the effect hangs on the zombie itself.
  eng::Transform* head = animator ? animator->getBoneTransform(eng::HumanBone::Head) : nullptr;
  eng::SceneObject& copy = manager.scene().clone(*effectTemplate, {.parent = head ? head : &manager.transform()});
  copy.transform().setLocalPosition(eng::Vec3(0));
  copy.transform().setLocalRotation(eng::kIdentity);
  copy.setActive(true);  // the effect template may be kept inactive
  if (eng::ParticleEffect* effect = copy.getComponentInChildren<eng::ParticleEffect>(true)) {
    effect->stop(true, true);
    Pfx.reset(effect);
  }
}

eng::Routine ZombieEatingBehaviour::DepleteHunger() {
  for (;;) {
    if (!isEating) {
      const float dt = eng::time().delta();
      // With the defaults hunger stays at 100 for 15 s, then falls by 3 per second and nears 1
      // after another 33 s.
      if (_timer < bellyFilledDuration) {
        _timer += dt;
      } else {
        canEat = true;
        const float v = currentHunger - depletionRate * dt;
        // A remainder of 1 or less snaps to 0.
        currentHunger = v > 1 ? v : 0;
      }
      currentHunger = std::clamp(currentHunger, 0.0f, Hunger);
    }
    co_await eng::nextFrame();
  }
}

void ZombieEatingBehaviour::Eat() {
  if (currentHunger < Hunger && canEat) {
    StartEatBehaviour();
    // The meal ends one point early: with Hunger 100 it stops at 99, so eating from 40 at 6 per
    // second takes about 10 s.
    if (currentHunger >= Hunger - 1) ExitEatBehaviour();
  }
  currentHunger = std::clamp(currentHunger, 0.0f, Hunger);
}

void ZombieEatingBehaviour::StartEatBehaviour() {
  MorviZombieStateManager* m = _stateManager.get();
  if (!m) return;
  isEating = true;
  currentHunger += replenishRate * eng::time().delta();
  eng::Animator* animator = _animator.get();
  if (animator) animator->setBool("Eating", true);
  if (eng::NavMeshAgent* agent = zombies::liveAgent(_MorviAgent)) agent->stop();
  if (cacheHeadTrack) m->chaseBehaviour.useHeadTrack = false;
  eng::ParticleEffect* effect = Pfx.get();
  // This runs on every eating step, so the isStopped check keeps a playing effect from being
  // started again.
  if (effect && animator && animator->isName(kBitingState) && effect->isStopped()) effect->play();
}

void ZombieEatingBehaviour::ExitEatBehaviour() {
  MorviZombieStateManager* m = _stateManager.get();
  if (!m) return;
  if (eng::Animator* animator = _animator.get()) animator->setBool("Eating", false);
  currentHunger = Hunger;
  if (eng::NavMeshAgent* agent = zombies::liveAgent(_MorviAgent)) agent->resume();
  canEat = false;
  _timer = 0;
  m->chaseBehaviour.clearChase();
  m->setZombieState(ZombieStates::Patrolling);
  isEating = false;
  // The food is marked available before the reference to it is dropped; afterwards it could not be
  // reached from here.
  if (eng::SceneObject* food = currentFoodSource.get())
    if (auto* f = food->getComponent<MorviZombieFood>()) f->_availability = FoodAvailability::Available;
  currentFoodSource.reset();
  if (cacheHeadTrack) m->chaseBehaviour.useHeadTrack = true;
  if (eng::ParticleEffect* effect = Pfx.get()) effect->stop();
  eng::log::info("Belly Full");
}
