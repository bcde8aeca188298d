/*
 * Switches a model between a slow idle turn and a turn that follows the pointer. The flag dragging
 * links the two: the drag events set and clear it, and onFrame reads it.
 */
#include "menus/ObjectRotate.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

ENG_COMPONENT(ObjectRotate);

void ObjectRotate::fields(eng::FieldVisitor& v) {
  v("rotatespeed", rotatespeed);
  v("dragging", dragging);
}

void ObjectRotate::onFrame() {
  if (!dragging) transform().rotate({0, kIdleDegreesPerFrame, 0});
}

bool ObjectRotate::wantsPointer(eng::PointerEventType t) const {
  return t == eng::PointerEventType::BeginDrag || t == eng::PointerEventType::Drag ||
         t == eng::PointerEventType::EndDrag || t == eng::PointerEventType::Down;
}

void ObjectRotate::onBeginDrag(const eng::PointerEvent&) { dragging = true; }

void ObjectRotate::onDrag(const eng::PointerEvent& e) {
  dragging = true;
  // At 0.1 units per pixel and 2.618 degrees per unit, a drag of 100 pixels is 10 units, or 26.18
  // degrees.
  const float axisX = e.delta.x * kAxisUnitsPerPixel;
  const float axisY = e.delta.y * kAxisUnitsPerPixel;
  transform().rotate({0, -axisX * kDragDegreesPerAxisUnit, 0});
  // About its own backward axis (-z): a turn of +a about -z is a turn of -a about +z.
  transform().rotate({0, 0, -axisY * kDragDegreesPerAxisUnit});
}

void ObjectRotate::onEndDrag(const eng::PointerEvent&) {
  dragging = false;
  // The rest pose is zero offset and no rotation relative to the parent, so a lasting placement
  // belongs on the parent.
  transform().setLocalPosition({0, 0, 0});
  transform().setLocalRotation(eng::Quat{1, 0, 0, 0});
}
