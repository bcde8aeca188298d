#pragma once
// The UI's texture atlas: the DejaVu font (or the built-in font when the file is missing), the
// built-in sprite shapes and the picture files of content sprites. Private to the UI module.
struct ImFont;
struct ImFontAtlas;

namespace eng {

class UiAtlas {
 public:
  /// Rebuilds `atlas` and points every atlas sprite at its region; returns the text font.
  static ImFont* build(ImFontAtlas& atlas);
  /// Pixel size the font is rasterised at (texts scale from it).
  static constexpr float kFontPixels = 32;
};

}  // namespace eng
