#pragma once
// The look every canvas shares, read from content/theme.json: the border widths of sliced
// sprites (corners kept at their size, edges stretched one way, the centre both), the type
// scale, the few text sizes every label is drawn at, and the palette of named colours. Sprites
// and texts apply it themselves and scene files name the palette's colours, so every menu, HUD
// and panel draws from one place.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Sprite;

class UiTheme {
 public:
  struct SpriteLook {
    /// Border widths in the sprite's pixels: left, bottom, right, top.
    Vec4 border{0};
    /// Simple images of this sprite are drawn sliced.
    bool sliced = false;
  };
  struct TypeStep {
    std::string name;
    /// Line height in canvas units.
    float size = 0;
  };

  /// Looks of sprites by name.
  std::map<std::string, SpriteLook, std::less<>> sprites;
  /// Text sizes from the smallest up.
  std::vector<TypeStep> typeScale;
  /// The palette: colours that content names instead of writing numbers ("color": "panel").
  std::map<std::string, Color, std::less<>> colors;

  /// The theme of content/theme.json, read on first use (an empty theme when the file is missing).
  static const UiTheme& current();
  /// Reads a theme file and makes it current; on an error keeps the current one and returns the
  /// message (file, line, what).
  static std::string load(const std::filesystem::path& file);
  /// Makes `theme` current (tests) and applies it to the known sprites.
  static void set(UiTheme theme);
  /// Parses theme text; returns the error message or "".
  static std::string parse(std::string_view text, const std::string& fileName, UiTheme& out);

  /// Drawn line height of a text: the named step when `style` names one, else the step nearest
  /// to `fontSize`; never below the smallest step. Without a scale, fontSize itself.
  float textSize(float fontSize, std::string_view style = {}) const;
  /// The smallest step (0 without a scale).
  float smallestText() const { return typeScale.empty() ? 0 : typeScale.front().size; }
  /// Gives `sprite` the border and slicing of its look (none when the theme has no look for it).
  void dress(Sprite& sprite) const;
};

}  // namespace eng
