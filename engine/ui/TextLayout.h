#pragma once
// Breaks styled text into lines that fit a width (greedy, at spaces; explicit newlines break).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

namespace eng {

/// Part of a line with one style; x is its offset from the line's start.
struct TextPiece {
  std::string text;
  float size = 0;
  Color color;
  float x = 0;
  float width = 0;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0;
  /// The tallest size on the line.
  float height = 0;
};

/// Width of `s` at a size.
using TextMeasure = std::function<float(std::string_view s, float size)>;

/// Lines of `runs` no wider than maxWidth where spaces allow (maxWidth <= 0: no wrapping).
std::vector<TextLine> layoutText(const std::vector<TextRun>& runs, float maxWidth, const TextMeasure& measure);

}  // namespace eng
