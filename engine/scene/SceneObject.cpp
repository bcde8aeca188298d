/*
 * Turns changes of activity into component callbacks. Attaching a component or switching an object
 * leads to deliverState, which compares the wanted state with the one last delivered and calls out
 * only on a difference. refreshActive carries a change down the tree, components before children.
 * Callbacks can re-enter this code, so state is stored before they run and the loops check it
 * again.
 */
#include "engine/scene/SceneObject.h"

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/detail/SceneInternals.h"

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayerRecursive(int layer) {
  layer_ = layer;
  for (Transform* c : transform_.children()) c->object().setLayerRecursive(layer);
}

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (templateStore_) return;
  const Transform* p = transform_.parent();
  refreshActive(p ? p->object().activeInHierarchy() : true);
}

Component& SceneObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.object_ = this;
  components_.push_back(std::move(c));
  forgetTypes();
  detail::SceneInternals::registerComponent(*scene_, ref);
  deliverState(ref);
  return ref;
}

void SceneObject::deliverState(Component& c) {
  // On an object due for destruction only a live component gets past here, so it can still receive
  // onDisabled while nothing new wakes.
  if (destroyRequested_ && !c.live_) return;
  if (!c.woken_ && activeInHierarchy_ && !c.destroyRequested_) {
    c.woken_ = true;
    c.onWake();
  }
  // Computed after onWake, which may have switched the object or component off; onEnabled is then
  // skipped.
  const bool live = activeInHierarchy_ && c.enabled_ && !c.destroyRequested_ && c.woken_;
  if (live == c.live_) return;
  c.live_ = live;
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (b) detail::SceneInternals::setBehaviourLive(*scene_, *b, live);
  if (live) {
    if (b) detail::SceneInternals::scheduleFirstFrame(*scene_, *b);
    c.onEnabled();
  } else {
    c.onDisabled();
  }
}

void SceneObject::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !templateStore_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!now) scene_->stopRoutinesOfObject(*this);
  // Components may be added by wake calls; walk by index.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_ != now) return;  // a callback switched us again; it handled the rest
    deliverState(*components_[i]);
  }
  if (activeInHierarchy_ != now) return;
  const auto kids = transform_.children();  // copy: callbacks may re-parent
  for (Transform* c : kids) {
    // A child that a callback moved elsewhere was already refreshed by setParent.
    if (c->parent() != &transform_) continue;
    c->object().refreshActive(activeInHierarchy_);
  }
}

}  // namespace eng
