#pragma once
// Colour names that content files may write instead of numbers ("color": "panel"); the UI theme
// supplies them. Internal to the engine.
#include <string_view>

#include "engine/core/Types.h"

namespace eng {

/// Finds a named colour; false when the name is unknown.
using ColorNameLookup = bool (*)(std::string_view name, Color& out);

/// Installs the lookup (nullptr: no names).
void setColorNameLookup(ColorNameLookup lookup);
/// The colour of `name` through the installed lookup; false when there is none or it is unknown.
bool lookUpColorName(std::string_view name, Color& out);

}  // namespace eng
