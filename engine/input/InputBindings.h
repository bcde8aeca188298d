#pragma once
// Evaluation of the named axes and buttons of the project settings, and the desktop defaults
// used for every name that content/project.json does not define.
#include <string_view>
#include <vector>

#include "engine/data/ProjectSettings.h"
#include "engine/input/BindingOverrides.h"
#include "engine/input/InputState.h"

namespace eng {

/// Keyboard, mouse and gamepad defaults ("Horizontal", "Mouse X", "Fire", "Reload", ...).
const std::vector<InputBinding>& defaultInputBindings();

/// The bindings with this name as the project defines them (project().inputs, else the defaults;
/// the player's overrides are not applied); empty when unknown.
std::vector<const InputBinding*> findBindings(std::string_view name);
/// Calls f on each binding findBindings would list, without building the list unless the player
/// overrode some of its controls (read every frame); false when there is none.
template <class F>
bool forEachBinding(std::string_view name, F&& f) {
  if (hasBindingOverride(name)) {
    const std::vector<InputBinding> bindings = overriddenBindings(name);
    for (const InputBinding& b : bindings) f(b);
    return !bindings.empty();
  }
  bool any = false;
  for (const InputBinding& b : project().inputs)
    if (b.name == name) {
      f(b);
      any = true;
    }
  if (any) return true;
  for (const InputBinding& b : defaultInputBindings())
    if (b.name == name) {
      f(b);
      any = true;
    }
  return any;
}

/// Value of one binding in a state: key axes give -1, 0 or 1; mouse axes the motion times the
/// sensitivity; gamepad axes the dead-zoned value times the sensitivity.
float bindingAxis(const InputBinding& b, const InputState& s);
/// True while any of the binding's keys or gamepad buttons is held, or its axis source reads at
/// least kButtonAxisThreshold in magnitude.
bool bindingHeld(const InputBinding& b, const InputState& s);

/// An axis source (a trigger, a stick) counts as a held button from this magnitude on.
inline constexpr float kButtonAxisThreshold = 0.5f;

}  // namespace eng
