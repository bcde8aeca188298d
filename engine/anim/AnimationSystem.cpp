#include "engine/anim/AnimationSystem.h"

#include <vector>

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
  std::vector<Animator*> animators;
  std::vector<ClipPlayer*> players;
  s->forEachObject(false, [&](SceneObject& o) {
    for (const auto& c : o.components()) {
      if (c->destroyRequested() || !c->enabled()) continue;
      if (auto* a = dynamic_cast<Animator*>(c.get())) animators.push_back(a);
      else if (auto* p = dynamic_cast<ClipPlayer*>(c.get())) players.push_back(p);
    }
    return true;
  });
  // Callbacks may deactivate objects or disable components meanwhile; each one is checked again.
  for (Animator* a : animators)
    if (a->isActiveAndEnabled()) a->update(dt);
  for (ClipPlayer* p : players)
    if (p->isActiveAndEnabled()) p->update(dt);
}

}  // namespace eng
