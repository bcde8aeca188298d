#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimatedRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace eng {

void AnimationSystem::animate(float dt) {
  Scene* s = scene_;
  if (!s) {
    Engine* e = Engine::current();
    if (!e) return;
    s = &e->scene();
  }
  // A snapshot: members that join during the callbacks wait for the next frame.
  detail::liveAnimated(*s, animators_, players_);
  // Callbacks may deactivate objects or disable components meanwhile; each one is checked again.
  for (Animator* a : animators_)
    if (a->isActiveAndEnabled()) a->update(dt);
  for (ClipPlayer* p : players_)
    if (p->isActiveAndEnabled()) p->update(dt);
}

}  // namespace eng
