#pragma once
// Layer masks in designer fields are written as their number.
#include <string_view>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"

namespace weapons {

inline void maskField(eng::FieldVisitor& v, std::string_view name, eng::LayerMask& mask) {
  int bits = static_cast<int>(mask);
  v(name, bits);
  mask = static_cast<eng::LayerMask>(bits);
}

}  // namespace weapons
