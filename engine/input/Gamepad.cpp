/*
 * Translates gamepad buttons and axes to and from their names by array index, and shapes raw stick
 * values with a dead zone.
 */
#include "engine/input/Gamepad.h"

#include <array>
#include <cmath>

namespace eng {

namespace {
// The order must match PadButton, because the index is cast straight to the enum; kAxisNames
// depends on PadAxis in the same way.
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames{
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
constexpr std::array<std::string_view, kPadAxisCount> kAxisNames{
    "leftx", "lefty", "rightx", "righty", "triggerleft", "triggerright"};
}  // namespace

PadButton padButtonFromName(std::string_view name) {
  for (int i = 0; i < kPadButtonCount; ++i)
    if (kButtonNames[i] == name) return static_cast<PadButton>(i);
  return PadButton::Count;
}

// Count and other values out of range give an empty name.
std::string_view padButtonName(PadButton b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kPadButtonCount ? kButtonNames[i] : std::string_view{};
}

PadAxis padAxisFromName(std::string_view name) {
  for (int i = 0; i < kPadAxisCount; ++i)
    if (kAxisNames[i] == name) return static_cast<PadAxis>(i);
  return PadAxis::Count;
}

std::string_view padAxisName(PadAxis a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i < kPadAxisCount ? kAxisNames[i] : std::string_view{};
}

// Works on the magnitude and restores the sign: -0.6 becomes -(0.6 - 0.2) / 0.8 = -0.5. Magnitudes
// above 1 are capped at 1.
float applyDeadZone(float v) {
  const float m = std::fabs(v);
  if (m < kPadDeadZone) return 0;
  const float scaled = std::fmin(1.0f, (m - kPadDeadZone) / (1.0f - kPadDeadZone));
  return v < 0 ? -scaled : scaled;
}

}  // namespace eng
