/*
 * Registers the locomotion settings and eases one walk value that idling and patrolling share, so
 * a change between them continues from the current blend.
 */
#include "zombies/ZombieLocomotionBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

void ZombieLocomotionBehaviour::fields(eng::FieldVisitor& v) {
  v("mirrorLocomotion", mirrorLocomotion);
  v("useTurnOnSpot", useTurnOnSpot);
  v("PatrolAngleThreshold", PatrolAngleThreshold);
  v("ChaseAngleThreshold", ChaseAngleThreshold);
}

void ZombieLocomotionBehaviour::blendWalk(float target, float rate, eng::Animator* animator) {
  // The value moves on even without an animator.
  walkAnimation = eng::mathx::smoothTowards(walkAnimation, target, rate, eng::time().delta());
  if (animator) animator->setFloat("Vertical", walkAnimation);
}
