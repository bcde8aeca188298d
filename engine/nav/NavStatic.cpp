/*
 * Exposes the marker's walkable flag to field visitors by name.
 */
#include "engine/nav/NavStatic.h"

#include "engine/data/Fields.h"

namespace eng {

void NavStatic::fields(FieldVisitor& v) { v("walkable", walkable); }

}  // namespace eng
