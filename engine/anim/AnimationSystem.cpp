#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimatedRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace eng {

Scene* AnimationSystem::sceneNow() const {
  if (scene_) return scene_;
  Engine* e = Engine::current();
  return e ? &e->scene() : nullptr;
}

void AnimationSystem::physicsStep(float dt) {
  Scene* s = sceneNow();
  if (!s) return;
  // A snapshot: members that join during the callbacks wait for the next step.
  detail::liveAnimated(*s, animators_, players_);
  // Callbacks may deactivate objects or disable components meanwhile; each one is checked again.
  for (Animator* a : animators_)
    if (a->isActiveAndEnabled()) a->step(dt);
}

void AnimationSystem::animate(float dt) {
  Scene* s = sceneNow();
  if (!s) return;
  detail::liveAnimated(*s, animators_, players_);
  for (Animator* a : animators_)
    if (a->isActiveAndEnabled()) a->pose();
  for (ClipPlayer* p : players_)
    if (p->isActiveAndEnabled()) p->update(dt);
}

}  // namespace eng
