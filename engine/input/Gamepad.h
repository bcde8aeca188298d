#pragma once
// Gamepad buttons and axes, named as the game-controller database names them ("a", "leftshoulder",
// "leftx", "triggerright").
#include <string_view>

namespace eng {

enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

/// Sticks read -1..1 with +y up; triggers read 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

/// Stick values below this magnitude read as 0.
inline constexpr float kPadDeadZone = 0.2f;

/// Button for a name ("a", "start", "dpup"); PadButton::Count when unknown.
PadButton padButtonFromName(std::string_view name);
std::string_view padButtonName(PadButton b);
/// Axis for a name ("leftx", "triggerright"); PadAxis::Count when unknown.
PadAxis padAxisFromName(std::string_view name);
std::string_view padAxisName(PadAxis a);
/// Applies the dead zone and rescales the rest to 0..1 so that motion starts smoothly.
float applyDeadZone(float v);

}  // namespace eng
