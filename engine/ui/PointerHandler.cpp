#include "engine/ui/PointerHandler.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// Resolved on first use: while the handler is being built its component part is not yet there.
const Component* PointerHandler::handlerComponent() const {
  if (!componentKnown_) {
    component_ = dynamic_cast<const Component*>(this);
    componentKnown_ = true;
  }
  return component_;
}

bool PointerHandler::anyOnWorldObject() {
  for (const PointerHandler* h : all()) {
    const Component* c = h->handlerComponent();
    if (c && !c->destroyRequested() && c->isActiveAndEnabled() && !c->object().getComponentInParent<RectTransform>())
      return true;
  }
  return false;
}

}  // namespace eng
