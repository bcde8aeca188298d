#pragma once
// Reads one designer field of a component by name, for code that must not know the component's
// type (a map telling sides apart by a soldier's field): no text is written or parsed.
#include <optional>
#include <string_view>

namespace eng {

class Component;

struct EnumFieldValue {
  int index = 0;
  std::string_view name;  // the value's name; empty when the enum has no names or it is out of range
};

/// The top-level enum field `field` of `c`; nullopt when `c` has no enum field of that name.
std::optional<EnumFieldValue> enumField(Component& c, std::string_view field);

}  // namespace eng
