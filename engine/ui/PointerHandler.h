#pragma once
// Implemented by components that react to the pointer (buttons, sliders, the touch stick). The
// event goes to the nearest object at or above the hit widget that has an enabled handler
// wanting that kind of event; every such handler on that object receives it.
#include "engine/scene/Listed.h"
#include "engine/ui/PointerEvent.h"

namespace eng {

class Component;

class PointerHandler : public Listed<PointerHandler> {
 public:
  virtual ~PointerHandler() = default;
  /// The component this handler is (nullptr for a handler that is no component).
  const Component* handlerComponent() const;
  /// True while an active, enabled handler sits on an object outside every canvas: a 3D object
  /// that the pointer can reach through the world.
  static bool anyOnWorldObject();
  /// Which events this handler takes (all by default); the others pass to objects above.
  virtual bool wantsPointer(PointerEventType) const { return true; }

  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  /// Down and up on the same object without a drag taken elsewhere.
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
  virtual void onScroll(const PointerEvent&) {}

 private:
  mutable const Component* component_ = nullptr;
  mutable bool componentKnown_ = false;
};

}  // namespace eng
