/*
 * Turns each frame's touches and mouse state into pointer events for scene objects. route() drives
 * press(), move(), release() and scroll(), which hit-test the position, climb to the nearest
 * object with a willing handler and deliver the event there. Each pointer's entry in pointers_
 * remembers its hovered objects, press target and drag target between frames. Pointers that vanish
 * are closed through end(), and cancelAll() also mutes whatever is still held down.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/core/ScratchList.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace eng {

namespace {

SceneObject* parentOf(const SceneObject* o) {
  Transform* p = o->transform().parent();
  return p ? &p->object() : nullptr;
}

// The live handlers on `o` that want `t`, copied (a handler may add or remove components) into
// a reused list: the pointer is routed every frame.
class HandlersOn : public ScratchList<PointerHandler*> {
 public:
  HandlersOn(const SceneObject& o, PointerEventType t) {
    for (const auto& c : o.components()) {
      if (c->destroyRequested() || !c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->wantsPointer(t)) list().push_back(h);
    }
  }
};

/// The nearest object at or above `from` with a handler for `t`.
SceneObject* handlerObject(SceneObject* from, PointerEventType t) {
  // Uses the same filter as send(), so a disabled handler does not stop the climb.
  for (SceneObject* o = from; o; o = parentOf(o))
    if (!HandlersOn(*o, t).list().empty()) return o;
  return nullptr;
}

// The handlers are collected before the first call, so one added during delivery does not get this
// event. A null target is ignored, which lets callers pass on a failed search.
void send(SceneObject* target, PointerEventType t, const PointerEvent& e) {
  if (!target) return;
  for (PointerHandler* h : HandlersOn(*target, t)) {
    switch (t) {
      case PointerEventType::Down: h->onPointerDown(e); break;
      case PointerEventType::Up: h->onPointerUp(e); break;
      case PointerEventType::Click: h->onPointerClick(e); break;
      case PointerEventType::BeginDrag: h->onBeginDrag(e); break;
      case PointerEventType::Drag: h->onDrag(e); break;
      case PointerEventType::EndDrag: h->onEndDrag(e); break;
      case PointerEventType::Enter: h->onPointerEnter(e); break;
      case PointerEventType::Exit: h->onPointerExit(e); break;
      case PointerEventType::Scroll: h->onScroll(e); break;
    }
  }
}

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

PointerRouter::Hit PointerRouter::hitAt(Vec2 screen, bool world) const {
  // UI comes before the world. The world ray is cast only when the caller permits it, some world
  // object has a handler and a raycaster is set.
  if (const UiItem* item = tree_->raycast(screen)) return {&item->graphic->object(), tree_->cameraFor(item->canvas)};
  if (world && worldHandlers_ && worldRaycaster)
    if (SceneObject* o = worldRaycaster(screen)) return {o, &tree_->camera()};
  return {};
}

const UiCamera* PointerRouter::cameraOf(SceneObject* target) const {
  if (!target) return nullptr;
  if (const RectTransform* r = target->getComponentInParent<RectTransform>())
    if (const Canvas* c = r->rootCanvas()) return tree_->cameraFor(c);
  return &tree_->camera();
}

// The camera follows the target if there is one, else the hit object. Delta and scroll stay zero
// unless the caller fills them in.
PointerEvent PointerRouter::event(int id, const Pointer& p, SceneObject* hit, SceneObject* target) const {
  PointerEvent e;
  e.pointerId = id;
  e.position = p.position;
  e.pressPosition = p.pressPosition;
  e.camera = cameraOf(target ? target : hit);
  e.hit = hit;
  e.dragging = p.dragging;
  return e;
}

// An object counts as hovered while the pointer is over it or a descendant. Moving from one button
// to another in the same panel sends Exit to the first and Enter to the second, while the panel
// gets neither.
void PointerRouter::setHover(int id, Pointer& p, const Hit& hit) {
  ScratchList<SceneObject*> hovered;
  std::vector<SceneObject*>& chain = hovered.list();
  for (SceneObject* o = hit.object; o; o = parentOf(o)) chain.push_back(o);
  for (const Ref<SceneObject>& old : p.hover)
    if (SceneObject* o = old.get(); o && std::find(chain.begin(), chain.end(), o) == chain.end())
      send(o, PointerEventType::Exit, event(id, p, hit.object, o));
  // Runs backwards through the chain, so parents are entered before their children.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const bool wasIn = std::any_of(p.hover.begin(), p.hover.end(), [&](const Ref<SceneObject>& r) { return r.get() == *it; });
    if (!wasIn) send(*it, PointerEventType::Enter, event(id, p, hit.object, *it));
  }
  p.hover.assign(chain.begin(), chain.end());
}

void PointerRouter::press(int id, Vec2 pos) {
  Pointer& p = pointers_[id];
  p.position = p.pressPosition = pos;
  const Hit hit = hitAt(pos);
  setHover(id, p, hit);
  SceneObject* down = handlerObject(hit.object, PointerEventType::Down);
  send(down, PointerEventType::Down, event(id, p, hit.object, down));
  // An object that takes only clicks can still be the press target; release() compares against it.
  p.press.reset(down ? down : handlerObject(hit.object, PointerEventType::Click));
  SceneObject* drag = handlerObject(hit.object, PointerEventType::Drag);
  p.drag.reset(drag ? drag : handlerObject(hit.object, PointerEventType::BeginDrag));
  p.pressed = true;
  p.dragging = false;
  p.clickable = true;
  // Pressing anything other than a Selectable clears the current selection.
  if (EventSystem* es = EventSystem::current())
    if (!p.press || !p.press->getComponent<Selectable>()) es->select(nullptr);
}

void PointerRouter::move(int id, Vec2 pos, bool hoverFollows) {
  Pointer& p = pointers_[id];
  const Vec2 delta = pos - p.position;
  p.position = pos;
  // While the mouse is captured it can still hit UI, but not world objects.
  const bool world = !(id == kMousePointerId && mouseCaptured_);
  const Hit hit = hoverFollows || p.pressed ? hitAt(pos, world) : Hit{};
  if (hoverFollows) setHover(id, p, hit);
  if (!p.pressed) return;
  // Distance is measured from the press point, so slow movement adds up: with a threshold of 10,
  // two moves of 6 pixels the same way start the drag at 12.
  if (p.drag && !p.dragging && glm::length(pos - p.pressPosition) >= threshold_) {
    p.dragging = true;
    PointerEvent e = event(id, p, hit.object, p.drag.get());
    e.delta = delta;
    send(p.drag.get(), PointerEventType::BeginDrag, e);
    // A drag taken by another object (a scroll view around a button) ends the press.
    if (p.press.get() != p.drag.get()) {
      send(p.press.get(), PointerEventType::Up, event(id, p, hit.object, p.press.get()));
      p.press.reset();
      p.clickable = false;
    }
  }
  // The move that starts a drag also delivers its movement here, right after BeginDrag. A pointer
  // at rest sends nothing.
  if (p.dragging && p.drag && delta != Vec2{0}) {
    PointerEvent e = event(id, p, hit.object, p.drag.get());
    e.delta = delta;
    send(p.drag.get(), PointerEventType::Drag, e);
  }
}

void PointerRouter::release(int id, Vec2 pos, bool hoverEnds) {
  Pointer& p = pointers_[id];
  p.position = pos;
  const Hit hit = hitAt(pos);
  if (SceneObject* pressed = p.press.get()) {
    send(pressed, PointerEventType::Up, event(id, p, hit.object, pressed));
    // A click needs the release point to lead to the object that was pressed; sliding off a button
    // before letting go gives Up without Click.
    if (p.clickable && handlerObject(hit.object, PointerEventType::Click) == pressed)
      send(pressed, PointerEventType::Click, event(id, p, hit.object, pressed));
  }
  if (p.dragging && p.drag) send(p.drag.get(), PointerEventType::EndDrag, event(id, p, hit.object, p.drag.get()));
  p.pressed = p.dragging = p.clickable = false;
  p.press.reset();
  p.drag.reset();
  if (hoverEnds) {
    // A lifted finger hovers over nothing, so what it was on gets Exit. Erasing comes last because
    // p refers to the erased entry.
    setHover(id, p, {});
    pointers_.erase(id);
  }
}

void PointerRouter::scroll(int id, float notches) {
  Pointer& p = pointers_[id];
  // Tests the last recorded position, which is why route() moves the mouse before scrolling.
  const Hit hit = hitAt(p.position);
  SceneObject* target = handlerObject(hit.object, PointerEventType::Scroll);
  PointerEvent e = event(id, p, hit.object, target);
  e.scroll = notches;
  send(target, PointerEventType::Scroll, e);
}

// Closes a pointer without a click: the press gets Up, a running drag gets EndDrag and hovered
// objects get Exit. Erasing the entry is left to the callers, which are walking the map or hold an
// iterator into it.
void PointerRouter::end(int id, Pointer& p) {
  if (SceneObject* pressed = p.press.get()) send(pressed, PointerEventType::Up, event(id, p, nullptr, pressed));
  if (p.dragging && p.drag) send(p.drag.get(), PointerEventType::EndDrag, event(id, p, nullptr, p.drag.get()));
  p.pressed = p.dragging = false;
  p.press.reset();
  p.drag.reset();
  setHover(id, p, {});
}

void PointerRouter::route(const UiTree& tree, const Input& in, float dragThreshold) {
  // The helpers read these members, so they are set before any pointer is handled.
  tree_ = &tree;
  threshold_ = dragThreshold;
  worldHandlers_ = PointerHandler::anyOnWorldObject();

  ScratchList<int> touched;
  std::vector<int>& seen = touched.list();
  for (const Touch& t : in.touches()) {
    seen.push_back(t.id);
    // Touches muted by cancelAll() stay silent until they end.
    if (contains(ignored_, t.id)) {
      if (t.phase == TouchPhase::Ended) std::erase(ignored_, t.id);
      continue;
    }
    const bool known = pointers_.contains(t.id);
    switch (t.phase) {
      case TouchPhase::Began:
        press(t.id, t.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // A touch whose beginning was not seen here is pressed at its current position.
        if (known) move(t.id, t.position, true);
        else press(t.id, t.position);
        break;
      case TouchPhase::Ended:
        if (known) {
          // The final movement is delivered before the release, so a drag ends where the finger
          // did.
          move(t.id, t.position, true);
          release(t.id, t.position, true);
        }
        break;
    }
  }
  // Forgetting ids absent this frame lets a later touch with the same id work normally.
  std::erase_if(ignored_, [&](int id) { return !contains(seen, id); });
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    // A touch that disappeared without an Ended phase is closed here; the mouse is exempt, as it
    // is never in the touch list.
    if (it->first != kMousePointerId && !contains(seen, it->first)) {
      end(it->first, it->second);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }

  // In this mode only touches are routed, and an existing mouse pointer is closed first.
  if (in.state().mouseIsTouch) {
    if (auto it = pointers_.find(kMousePointerId); it != pointers_.end()) {
      end(it->first, it->second);
      pointers_.erase(it);
    }
    return;
  }
  const Vec2 m = in.mousePosition();
  mouseCaptured_ = in.wantsRelativeMouse();
  // The mouse button held during cancelAll() must come up before the mouse moves or presses again.
  if (mouseIgnored_ && !in.key(Key::Mouse0)) mouseIgnored_ = false;
  if (!mouseIgnored_) {
    if (in.keyDown(Key::Mouse0)) press(kMousePointerId, m);
    else move(kMousePointerId, m, true);
    // The mouse still hovers after its button comes up, so its entry is kept. A press and release
    // within one frame run in order and can still click.
    if (in.keyUp(Key::Mouse0)) release(kMousePointerId, m, false);
  }
  if (in.scroll() != 0) scroll(kMousePointerId, in.scroll());
}

void PointerRouter::cancelAll(const Input& in) {
  for (auto& [id, p] : pointers_) end(id, p);
  pointers_.clear();
  ignored_.clear();
  // Whatever is still held is muted, so it cannot press what appears underneath it next.
  for (const Touch& t : in.touches())
    if (t.phase != TouchPhase::Ended) ignored_.push_back(t.id);
  mouseIgnored_ = in.key(Key::Mouse0);
}

int PointerRouter::pressedCount() const {
  return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](const auto& kv) { return kv.second.pressed; }));
}

}  // namespace eng
