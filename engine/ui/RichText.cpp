/*
 * Splits marked-up text into runs of one size and colour in a single pass. Opening tags push onto
 * a size or colour stack and closing tags pop it, while plain characters collect in a buffer that
 * is flushed as a run before either stack changes.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstdlib>
#include <optional>

namespace eng {

namespace {

std::optional<Color> parseColor(std::string_view v) {
  // One pair of surrounding double quotes is dropped, so "red" in quotes and bare red both match.
  if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
    unsigned value = 0;
    auto [p, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), value, 16);
    if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
    // Six digits carry no alpha, so an opaque byte is appended: FF8000 becomes FF8000FF.
    if (v.size() == 7) value = (value << 8) | 0xFF;
    return Color{((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
                 (value & 0xFF) / 255.0f};
  }
  struct Named { std::string_view name; Color c; };
  static constexpr Named kNamed[] = {
      {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}},  {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}}, {"lime", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  for (const Named& n : kNamed)
    if (n.name == v) return n.c;
  return std::nullopt;
}

std::optional<float> parseSize(std::string_view v) {
  std::string s(v);
  char* end = nullptr;
  const float f = std::strtof(s.c_str(), &end);
  // The whole string must be a number above zero; 12px stops at the p and is rejected.
  if (s.empty() || end != s.c_str() + s.size() || f <= 0) return std::nullopt;
  return f;
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, float size, Color color) {
  std::vector<TextRun> runs;
  // The caller's size and colour sit at the bottom and are never popped, so back() is valid
  // throughout.
  std::vector<float> sizes{size};
  std::vector<Color> colors{color};
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    // Text whose style equals the previous run's joins it, so a tag that sets the current size
    // again does not split the text.
    if (!runs.empty() && runs.back().size == sizes.back() && runs.back().color == colors.back())
      runs.back().text += current;
    else
      runs.push_back({current, sizes.back(), colors.back()});
    current.clear();
  };

  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool understood = true;
        if (tag.starts_with("size=")) {
          if (auto s = parseSize(tag.substr(5))) { flush(); sizes.push_back(*s); }
          else understood = false;
        } else if (tag.starts_with("color=")) {
          if (auto c = parseColor(tag.substr(6))) { flush(); colors.push_back(*c); }
          else understood = false;
        } else if (tag == "/size" && sizes.size() > 1) {
          flush();
          sizes.pop_back();
        } else if (tag == "/color" && colors.size() > 1) {
          flush();
          colors.pop_back();
        } else if (tag != "b" && tag != "/b" && tag != "i" && tag != "/i") {
          // A closing tag with nothing left to pop also lands here and stays as text.
          understood = false;
        }
        if (understood) {
          i = close + 1;
          continue;
        }
      }
    }
    // Only the '<' itself is copied after a failed tag, and scanning resumes right behind it. In
    // "<<b>" the first '<' is text and <b> is still recognised.
    current += text[i++];
  }
  flush();
  return runs;
}

}  // namespace eng
