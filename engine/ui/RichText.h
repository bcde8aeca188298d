#pragma once
// The markup of text labels: <size=N>..</size>, <color=#RRGGBB[AA]> or <color=name>..</color>,
// and <b>, <i> (accepted and ignored). A tag that is not understood stays as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

/// A piece of text drawn with one size and colour.
struct TextRun {
  std::string text;
  float size = 14;
  Color color;
  bool operator==(const TextRun&) const = default;
};

/// Splits marked-up text into runs, starting from `size` and `color`.
std::vector<TextRun> parseRichText(std::string_view text, float size, Color color);

}  // namespace eng
