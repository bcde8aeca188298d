#pragma once
// Where content sits inside a rectangle (texts, layout groups).
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"

namespace eng {

enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

/// Fractions of the free space left of and below the content: x 0 left .. 1 right,
/// y 0 bottom .. 1 top (so UpperLeft is (0, 1)).
inline Vec2 alignmentFactor(Alignment a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

template <>
struct EnumNames<Alignment> {
  static std::vector<std::string_view> names() {
    return {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  }
};

}  // namespace eng
