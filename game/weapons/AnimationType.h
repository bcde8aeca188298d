#pragma once
// Whether a weapon motion (recoil, reload, bob) is computed in code or played from a clip.
#include "engine/data/Fields.h"

enum class AnimationType { Procedural, Animation };

template <>
struct eng::EnumNames<AnimationType> {
  static std::vector<std::string_view> names() { return {"Procedural", "Animation"}; }
};
