#pragma once
// A player's own controls laid over the named inputs of the project settings: the keys of one
// side of an input, or its gamepad controls, replaced by the player's choice (rebinding on a
// settings screen). Every reader of the named inputs sees the result, so a rebinding is a change
// of data that takes effect in the next frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/ProjectSettings.h"

namespace eng {

/// Which controls of a named input an override replaces.
enum class BindingPart {
  Positive,  ///< the keys (and mouse buttons) that press it or drive +1
  Negative,  ///< the keys that drive -1 (axes)
  Gamepad,   ///< gamepad buttons and the triggers or sticks read as its source
};

/// Replaces that part of every binding named `name` that has such controls (the first binding
/// of the name when none has); an empty list unbinds that part.
void setBindingOverride(std::string_view name, BindingPart part, std::vector<std::string> controls);
/// Removes every override: the project's bindings hold again.
void clearBindingOverrides();
/// True when some override names `name` (read on every frame: no allocation).
bool hasBindingOverride(std::string_view name);
/// The bindings of `name` with the overrides applied, in their order (the project's, else the
/// defaults'); empty when the name is unknown.
std::vector<InputBinding> overriddenBindings(std::string_view name);
/// The controls that part of the named input answers to now, overrides applied, in order.
std::vector<std::string> boundControls(std::string_view name, BindingPart part);
/// True for the name of a gamepad axis that can act as a source ("triggerright", "leftx").
bool isPadAxisControl(std::string_view control);

}  // namespace eng
