/*
 * Exposes the two animation parameter names of a link as data fields.
 */
#include "zombies/OffMeshLinkIdentifier.h"

ENG_COMPONENT(OffMeshLinkIdentifier);

void OffMeshLinkIdentifier::fields(eng::FieldVisitor& v) {
  v("startBoolName", startBoolName);
  v("endBoolName", endBoolName);
}
