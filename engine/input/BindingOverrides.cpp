/*
 * Keeps a process-wide list of the player's rebindings and lays it over the configured inputs on
 * request. The list holds at most one entry per input name and part, and the project settings and
 * defaults are never written to. overriddenBindings copies the matching bindings, then rewrites
 * the overridden parts of the copies, and boundControls flattens that result into a list of
 * control names. Because each request starts from fresh copies, clearing the list is enough to
 * bring the configured controls back.
 */
#include "engine/input/BindingOverrides.h"

#include <algorithm>

#include "engine/input/Gamepad.h"
#include "engine/input/InputBindings.h"

namespace eng {

namespace {

struct Override {
  std::string name;
  BindingPart part;
  std::vector<std::string> controls;
};

std::vector<Override>& overrides() {
  static std::vector<Override> list;
  return list;
}

// A pad axis used as source counts as a gamepad control, but a mouse source does not, so a binding
// with only "mouse x" has no Gamepad part.
bool hasPart(const InputBinding& b, BindingPart part) {
  switch (part) {
    case BindingPart::Positive: return !b.positive.empty();
    case BindingPart::Negative: return !b.negative.empty();
    case BindingPart::Gamepad: return !b.gamepad.empty() || isPadAxisControl(b.source);
  }
  return false;
}

void replacePart(InputBinding& b, BindingPart part, const std::vector<std::string>& controls) {
  if (part == BindingPart::Positive) {
    b.positive = controls;
  } else if (part == BindingPart::Negative) {
    b.negative = controls;
  } else {
    // Buttons go to the gamepad list, an axis (a trigger) becomes the source; a mouse source stays.
    b.gamepad.clear();
    // Only a pad axis is cleared. With a mouse source in place, the loop below finds the source
    // taken and skips axis names.
    if (isPadAxisControl(b.source)) b.source.clear();
    // There is one source slot, so the first axis name gets it: {"triggerright", "a",
    // "triggerleft"} gives source "triggerright" and gamepad {"a"}.
    for (const std::string& c : controls) {
      if (!isPadAxisControl(c)) b.gamepad.push_back(c);
      else if (b.source.empty()) b.source = c;
    }
  }
}

std::vector<InputBinding> projectBindings(std::string_view name) {
  std::vector<InputBinding> out;
  for (const InputBinding& b : project().inputs)
    if (b.name == name) out.push_back(b);
  // One project entry hides all defaults of the same name; the two sets are not merged.
  if (!out.empty()) return out;
  for (const InputBinding& b : defaultInputBindings())
    if (b.name == name) out.push_back(b);
  return out;
}

}  // namespace

bool isPadAxisControl(std::string_view control) { return !control.empty() && padAxisFromName(control) != PadAxis::Count; }

void setBindingOverride(std::string_view name, BindingPart part, std::vector<std::string> controls) {
  auto& list = overrides();
  auto it = std::find_if(list.begin(), list.end(), [&](const Override& o) { return o.name == name && o.part == part; });
  if (it == list.end()) list.push_back({std::string(name), part, std::move(controls)});
  else it->controls = std::move(controls);
}

void clearBindingOverrides() { overrides().clear(); }

bool hasBindingOverride(std::string_view name) {
  for (const Override& o : overrides())
    if (o.name == name) return true;
  return false;
}

// Each binding that has the part receives the whole new list. With the default Fire binding, a
// Gamepad override of {"a"} clears "triggerright" and leaves "a" as the pad button.
std::vector<InputBinding> overriddenBindings(std::string_view name) {
  std::vector<InputBinding> bindings = projectBindings(name);
  if (bindings.empty()) return bindings;
  for (const Override& o : overrides()) {
    if (o.name != name) continue;
    bool applied = false;
    for (InputBinding& b : bindings)
      if (hasPart(b, o.part)) {
        replacePart(b, o.part, o.controls);
        applied = true;
      }
    if (!applied) replacePart(bindings.front(), o.part, o.controls);
  }
  return bindings;
}

std::vector<std::string> boundControls(std::string_view name, BindingPart part) {
  std::vector<std::string> out;
  // Several bindings of one name can carry the same list after an override, so repeats are dropped
  // and the first position is kept.
  auto add = [&](const std::string& c) {
    if (!c.empty() && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  };
  for (const InputBinding& b : overriddenBindings(name)) {
    if (part == BindingPart::Positive) std::for_each(b.positive.begin(), b.positive.end(), add);
    if (part == BindingPart::Negative) std::for_each(b.negative.begin(), b.negative.end(), add);
    if (part == BindingPart::Gamepad) {
      std::for_each(b.gamepad.begin(), b.gamepad.end(), add);
      if (isPadAxisControl(b.source)) add(b.source);
    }
  }
  return out;
}

}  // namespace eng
