/*
 * Resolves each end of a link to a position: a referenced Transform wins, otherwise the local
 * point goes through the link's own transform.
 */
#include "engine/nav/NavLink.h"

#include "engine/data/Fields.h"
#include "engine/scene/Transform.h"

namespace eng {

Vec3 NavLink::startPosition() const {
  // Looked up on each call, so the end follows a moving target.
  if (Transform* t = start.get()) return t->position();
  return transform().transformPoint(startPoint);
}

Vec3 NavLink::endPosition() const {
  if (Transform* t = end.get()) return t->position();
  return transform().transformPoint(endPoint);
}

void NavLink::fields(FieldVisitor& v) {
  v("start", start);
  v("end", end);
  v("startPoint", startPoint);
  v("endPoint", endPoint);
  v("bidirectional", bidirectional);
  v("width", width);
}

}  // namespace eng
