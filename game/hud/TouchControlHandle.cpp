/*
 * Turns pointer events on the frame into calls on the editor: a press selects the control, a drag
 * moves it and a release saves. It keeps no layout data itself, and without an editor the handlers
 * do nothing.
 */
#include "hud/TouchControlHandle.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "hud/TouchLayoutEditor.h"

ENG_COMPONENT(TouchControlHandle);

bool TouchControlHandle::wantsPointer(eng::PointerEventType t) const {
  using T = eng::PointerEventType;
  return t == T::Down || t == T::Up || t == T::BeginDrag || t == T::Drag || t == T::EndDrag;
}

void TouchControlHandle::onPointerDown(const eng::PointerEvent&) {
  if (editor) editor->Select(control);
}

void TouchControlHandle::onDrag(const eng::PointerEvent& e) {
  if (!editor) return;
  // The move in the units of the rig the control sits in.
  eng::Transform* own = transform().parent();
  eng::Transform* rigT = own ? own->parent() : nullptr;
  auto* rig = rigT ? rigT->object().getComponent<eng::RectTransform>() : nullptr;
  eng::Vec2 now, before;
  // Both points go through the same conversion, so their difference is in rig units: local points
  // (110, 40) now and (100, 40) before give a move of (10, 0).
  if (!rig || !rig->screenPointToLocal(e.position, e.camera, now) || !rig->screenPointToLocal(e.position - e.delta, e.camera, before))
    return;
  editor->MoveBy(control, now - before);
}

void TouchControlHandle::onPointerUp(const eng::PointerEvent&) {
  if (editor) editor->Commit();
}
