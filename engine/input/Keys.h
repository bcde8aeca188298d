#pragma once
// Keys and mouse buttons by code and by name. Names are lower case ("w", "left shift", "space",
// "mouse 0", "keypad plus"); scene files write the enum value names ("LeftShift", "Mouse0").
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"

namespace eng {

/// A physical key (by position on a US layout) or a mouse button.
enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period, Slash,
  BackQuote, CapsLock,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod, KeypadEnter,
  Mouse0, Mouse1, Mouse2, Mouse3, Mouse4,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// Key for a lower-case name ("w", "left shift", "mouse 0"); also accepts the enum value name.
/// Key::None when the name is unknown.
Key keyFromName(std::string_view name);
/// Lower-case name of a key ("" for None).
std::string_view keyName(Key k);
/// Enum value name of a key ("LeftShift").
std::string_view keyCodeName(Key k);
/// The mouse button key for index 0 (primary), 1 (secondary), 2 (middle), 3, 4; None otherwise.
Key mouseButtonKey(int index);

template <>
struct EnumNames<Key> {
  static std::vector<std::string_view> names();
};

}  // namespace eng
