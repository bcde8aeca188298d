/*
 * Holds one process-wide lookup function, null until installed; until then every lookup fails and
 * leaves the output colour untouched.
 */
#include "engine/data/ColorNames.h"

namespace eng {

namespace {
ColorNameLookup& installed() {
  static ColorNameLookup lookup = nullptr;
  return lookup;
}
}  // namespace

void setColorNameLookup(ColorNameLookup lookup) { installed() = lookup; }

bool lookUpColorName(std::string_view name, Color& out) { return installed() && installed()(name, out); }

}  // namespace eng
