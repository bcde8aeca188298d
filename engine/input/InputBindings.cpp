/*
 * Supplies the default controls and evaluates a single binding against an input state.
 * findBindings picks the entries for a name, and bindingAxis or bindingHeld then reduces one entry
 * to a number or a yes/no. Both read keys, pad buttons and the analog source through the same
 * helpers, so names are resolved on each evaluation. Nothing is remembered between calls, which
 * lets the same binding be tested against the current and the previous frame.
 */
#include "engine/input/InputBindings.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {

InputBinding keyAxis(std::string name, std::vector<std::string> pos, std::vector<std::string> neg) {
  InputBinding b;
  b.name = std::move(name);
  b.kind = "axis";
  b.positive = std::move(pos);
  b.negative = std::move(neg);
  return b;
}

InputBinding sourceAxis(std::string name, std::string source, float sensitivity) {
  InputBinding b;
  b.name = std::move(name);
  b.kind = "axis";
  b.source = std::move(source);
  b.sensitivity = sensitivity;
  return b;
}

InputBinding button(std::string name, std::vector<std::string> keys, std::vector<std::string> pad,
                    std::string source = {}) {
  InputBinding b;
  b.name = std::move(name);
  b.kind = "button";
  b.positive = std::move(keys);
  b.gamepad = std::move(pad);
  b.source = std::move(source);
  return b;
}

Key bindingKey(const InputBinding& b, const std::string& name) {
  const Key k = keyFromName(name);
  if (k == Key::None)
    log::warnOnce(fmt::format("Input \"{}\" names an unknown key \"{}\"", b.name, name));
  return k;
}

bool anyKeyHeld(const InputBinding& b, const std::vector<std::string>& names, const InputState& s) {
  for (const std::string& n : names)
    if (s.key(bindingKey(b, n))) return true;
  return false;
}

bool anyPadButtonHeld(const InputBinding& b, const InputState& s) {
  for (const std::string& n : b.gamepad) {
    const PadButton p = padButtonFromName(n);
    if (p == PadButton::Count) {
      log::warnOnce(fmt::format("Input \"{}\" names an unknown gamepad button \"{}\"", b.name, n));
      // An unknown name is skipped so that the remaining buttons of the binding still work.
      continue;
    }
    if (s.padButton(p)) return true;
  }
  return false;
}

// Mouse motion and wheel are passed on unscaled, while pad axes, triggers included, go through the
// dead zone: 0.6 becomes 0.5.
float sourceValue(const InputBinding& b, const InputState& s) {
  if (b.source.empty()) return 0;
  if (b.source == "mouse x") return s.mouseDelta.x;
  if (b.source == "mouse y") return s.mouseDelta.y;
  if (b.source == "wheel") return s.scroll;
  const PadAxis a = padAxisFromName(b.source);
  if (a == PadAxis::Count) {
    log::warnOnce(fmt::format("Input \"{}\" names an unknown axis source \"{}\"", b.name, b.source));
    return 0;
  }
  return applyDeadZone(s.padAxis(a));
}

}  // namespace

// A name may appear more than once, as Horizontal does with one entry for keys and one for the
// stick.
const std::vector<InputBinding>& defaultInputBindings() {
  static const std::vector<InputBinding> defaults{
      keyAxis("Horizontal", {"d", "right"}, {"a", "left"}),
      sourceAxis("Horizontal", "leftx", 1),
      keyAxis("Vertical", {"w", "up"}, {"s", "down"}),
      sourceAxis("Vertical", "lefty", 1),
      sourceAxis("Mouse X", "mouse x", 0.1f),
      sourceAxis("Mouse X", "rightx", 0.6f),
      sourceAxis("Mouse Y", "mouse y", 0.1f),
      sourceAxis("Mouse Y", "righty", 0.6f),
      sourceAxis("Mouse ScrollWheel", "wheel", 0.1f),
      button("Fire", {"mouse 0"}, {}, "triggerright"),
      button("Ironsight", {"mouse 1"}, {}, "triggerleft"),
      button("Jump", {"space"}, {"a"}),
      button("Crouch", {"left ctrl"}, {"b"}),
      button("Run", {"left shift"}, {"leftstick"}),
      button("Reload", {"r"}, {"x"}),
      button("NextWeapon", {"e"}, {"rightshoulder"}),
      button("PreviousWeapon", {"q"}, {"leftshoulder"}),
      button("Inventory", {"tab"}, {"back"}),
      button("Interaction", {"f"}, {"y"}),
      button("Pause", {"escape"}, {"start"}),
      button("ThrowItem", {"g"}, {"dpup"}),
      button("ZoomIn", {"keypad plus"}, {"dpright"}),
      button("ZoomOut", {"keypad minus"}, {"dpleft"}),
  };
  return defaults;
}

// Gives the configured entries without the player's overrides. The pointers refer into the
// project's list or the defaults, so those into the project's list must not be kept across a
// change to it.
std::vector<const InputBinding*> findBindings(std::string_view name) {
  std::vector<const InputBinding*> out;
  for (const InputBinding& b : project().inputs)
    if (b.name == name) out.push_back(&b);
  if (!out.empty()) return out;
  for (const InputBinding& b : defaultInputBindings())
    if (b.name == name) out.push_back(&b);
  return out;
}

float bindingAxis(const InputBinding& b, const InputState& s) {
  float keys = 0;
  // Pad buttons drive the positive side only. Holding both sides gives 1 - 1 = 0.
  if (anyKeyHeld(b, b.positive, s) || anyPadButtonHeld(b, s)) keys += 1;
  if (anyKeyHeld(b, b.negative, s)) keys -= 1;
  const float source = sourceValue(b, s) * b.sensitivity;
  // The larger magnitude wins and a tie goes to the keys. The result is not limited to 1: a mouse
  // motion of 12 at sensitivity 0.1 gives 1.2.
  const float v = std::fabs(source) > std::fabs(keys) ? source : keys;
  return b.invert ? -v : v;
}

bool bindingHeld(const InputBinding& b, const InputState& s) {
  // Either side counts as pressed, so an axis read as a button is held in both directions.
  if (anyKeyHeld(b, b.positive, s) || anyKeyHeld(b, b.negative, s) || anyPadButtonHeld(b, s)) return true;
  // Mouse motion never presses a button; the wheel still can.
  if (b.source.empty() || b.source == "mouse x" || b.source == "mouse y") return false;
  // Sensitivity and invert play no part here, and the absolute value lets a stick count in both
  // directions.
  return std::fabs(sourceValue(b, s)) >= kButtonAxisThreshold;
}

}  // namespace eng
