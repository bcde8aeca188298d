/*
 * Exposes the row's four members to the visitor under their own names.
 */
#include "menus/RebindableAction.h"

void RebindableAction::fields(eng::FieldVisitor& v) {
  v("Label", Label);
  v("Input", Input);
  v("Negative", Negative);
  v("Gamepad", Gamepad);
}
