#pragma once
// The raw state of every input device for one frame: what the recorder stores and the player
// feeds back. Edges (pressed this frame), touch deltas and phases are derived by comparing two
// consecutive states.
#include <array>
#include <bitset>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keys.h"

namespace eng {

/// A finger that is down (screen pixels, origin bottom-left).
struct TouchPoint {
  int id = 0;
  Vec2 position{0};
  bool operator==(const TouchPoint&) const = default;
};

struct InputState {
  std::bitset<kKeyCount> keys;
  std::bitset<kPadButtonCount> padButtons;
  /// Raw axis values (dead zone not applied): sticks -1..1 with +y up, triggers 0..1.
  std::array<float, kPadAxisCount> padAxes{};
  /// Pointer position in screen pixels, origin bottom-left.
  Vec2 mousePosition{0};
  /// Pointer motion this frame in pixels, +y up (also reported while the pointer is locked).
  Vec2 mouseDelta{0};
  /// Wheel notches this frame (+ away from the user).
  float scroll = 0;
  /// Fingers down, in the order they touched.
  std::vector<TouchPoint> touches;
  /// Named axis and button values forced by tests, the bot or a replay (buttons: nonzero = held).
  std::map<std::string, float, std::less<>> overrides;
  /// The primary mouse button drives a finger instead of the pointer (mouse-as-touch).
  bool mouseIsTouch = false;
  /// Size of the drawable screen in pixels.
  Vec2 screenSize{1280, 720};
  /// Real seconds of the frame this state belongs to (recorded so that replays can repeat it).
  float frameDelta = 0;

  bool key(Key k) const { return k != Key::None && k != Key::Count && keys.test(static_cast<int>(k)); }
  bool padButton(PadButton b) const { return b != PadButton::Count && padButtons.test(static_cast<int>(b)); }
  float padAxis(PadAxis a) const { return a == PadAxis::Count ? 0.0f : padAxes[static_cast<int>(a)]; }
  const TouchPoint* findTouch(int id) const;
  bool operator==(const InputState&) const = default;
};

}  // namespace eng
