/*
 * Keeps one table with two spellings per key and answers lookups in both directions. From key to
 * name, the enum value is the row index; from name to key, a hash map built from the same table on
 * first use gives the answer, with a few extra spellings added. Both directions rest on the rows
 * following the order of Key, since nothing in a row says which key it belongs to. Unknown names
 * and out-of-range values give Key::None or an empty view, not an error.
 */
#include "engine/input/Keys.h"

#include <array>
#include <string>
#include <unordered_map>

namespace eng {

namespace {

struct KeyNames {
  std::string_view name;
  std::string_view code;
};

// Indexed by Key; keep in the enum's order.
constexpr std::array<KeyNames, kKeyCount> kNames{{
    {"", "None"},
    {"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}, {"f", "F"}, {"g", "G"},
    {"h", "H"}, {"i", "I"}, {"j", "J"}, {"k", "K"}, {"l", "L"}, {"m", "M"}, {"n", "N"},
    {"o", "O"}, {"p", "P"}, {"q", "Q"}, {"r", "R"}, {"s", "S"}, {"t", "T"}, {"u", "U"},
    {"v", "V"}, {"w", "W"}, {"x", "X"}, {"y", "Y"}, {"z", "Z"},
    {"0", "Alpha0"}, {"1", "Alpha1"}, {"2", "Alpha2"}, {"3", "Alpha3"}, {"4", "Alpha4"},
    {"5", "Alpha5"}, {"6", "Alpha6"}, {"7", "Alpha7"}, {"8", "Alpha8"}, {"9", "Alpha9"},
    {"space", "Space"}, {"return", "Return"}, {"escape", "Escape"}, {"tab", "Tab"},
    {"backspace", "Backspace"}, {"delete", "Delete"}, {"insert", "Insert"}, {"home", "Home"},
    {"end", "End"}, {"page up", "PageUp"}, {"page down", "PageDown"},
    {"up", "UpArrow"}, {"down", "DownArrow"}, {"left", "LeftArrow"}, {"right", "RightArrow"},
    {"left shift", "LeftShift"}, {"right shift", "RightShift"}, {"left ctrl", "LeftControl"},
    {"right ctrl", "RightControl"}, {"left alt", "LeftAlt"}, {"right alt", "RightAlt"},
    {"-", "Minus"}, {"=", "Equals"}, {"[", "LeftBracket"}, {"]", "RightBracket"},
    {"\\", "Backslash"}, {";", "Semicolon"}, {"'", "Quote"}, {",", "Comma"}, {".", "Period"},
    {"/", "Slash"}, {"`", "BackQuote"}, {"caps lock", "CapsLock"},
    {"f1", "F1"}, {"f2", "F2"}, {"f3", "F3"}, {"f4", "F4"}, {"f5", "F5"}, {"f6", "F6"},
    {"f7", "F7"}, {"f8", "F8"}, {"f9", "F9"}, {"f10", "F10"}, {"f11", "F11"}, {"f12", "F12"},
    {"keypad 0", "Keypad0"}, {"keypad 1", "Keypad1"}, {"keypad 2", "Keypad2"},
    {"keypad 3", "Keypad3"}, {"keypad 4", "Keypad4"}, {"keypad 5", "Keypad5"},
    {"keypad 6", "Keypad6"}, {"keypad 7", "Keypad7"}, {"keypad 8", "Keypad8"},
    {"keypad 9", "Keypad9"}, {"keypad plus", "KeypadPlus"}, {"keypad minus", "KeypadMinus"},
    {"keypad multiply", "KeypadMultiply"}, {"keypad divide", "KeypadDivide"},
    {"keypad period", "KeypadPeriod"}, {"keypad enter", "KeypadEnter"},
    {"mouse 0", "Mouse0"}, {"mouse 1", "Mouse1"}, {"mouse 2", "Mouse2"}, {"mouse 3", "Mouse3"},
    {"mouse 4", "Mouse4"},
}};
// Looks at the last row only: a forgotten row leaves the final element empty and stops the build,
// but two swapped rows still compile, so check the order by eye.
static_assert(kNames[kKeyCount - 1].code == "Mouse4", "key name table out of step with Key");

// Built once, on the first call. The map's keys are views of string literals, so they stay valid
// for the whole run.
const std::unordered_map<std::string_view, Key>& lookup() {
  static const auto table = [] {
    std::unordered_map<std::string_view, Key> t;
    // Starts at 1 to leave None out of the table.
    for (int i = 1; i < kKeyCount; ++i) {
      t.emplace(kNames[i].name, static_cast<Key>(i));
      t.emplace(kNames[i].code, static_cast<Key>(i));
    }
    // Common spellings that designers type.
    t.emplace("enter", Key::Return);
    t.emplace("esc", Key::Escape);
    t.emplace("left control", Key::LeftControl);
    t.emplace("right control", Key::RightControl);
    return t;
  }();
  return table;
}

}  // namespace

// Tries the spelling as given, which finds enum names such as "LeftShift", then a lower-cased
// copy. "Left Shift" is found as "left shift", but "LEFTSHIFT" becomes "leftshift", which is no
// entry, and gives None.
Key keyFromName(std::string_view name) {
  const auto& t = lookup();
  if (auto it = t.find(name); it != t.end()) return it->second;
  std::string lower(name);
  // Changes ASCII letters only, so the result does not depend on the locale.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (auto it = t.find(lower); it != t.end()) return it->second;
  return Key::None;
}

std::string_view keyName(Key k) {
  const int i = static_cast<int>(k);
  // Key::Count equals kKeyCount and so counts as out of range.
  return i >= 0 && i < kKeyCount ? kNames[i].name : std::string_view{};
}

std::string_view keyCodeName(Key k) {
  const int i = static_cast<int>(k);
  return i >= 0 && i < kKeyCount ? kNames[i].code : std::string_view{};
}

Key mouseButtonKey(int index) {
  // The addition below needs Mouse0 to Mouse4 to stay consecutive in Key.
  if (index < 0 || index > 4) return Key::None;
  return static_cast<Key>(static_cast<int>(Key::Mouse0) + index);
}

// Element i names the key with value i, so None comes first and Count is absent.
std::vector<std::string_view> EnumNames<Key>::names() {
  std::vector<std::string_view> out;
  out.reserve(kKeyCount);
  for (const auto& n : kNames) out.push_back(n.code);
  return out;
}

}  // namespace eng
