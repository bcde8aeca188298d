#pragma once
// What widgets draw with: triangles and text in screen pixels (origin bottom-left, y up). The
// UI system implements it on Dear ImGui draw lists; tests may count what is drawn.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/ui/UiRect.h"

namespace eng {

/// Texture argument of UiPainter::triangles: a GL texture name, or one of these.
inline constexpr std::uintptr_t kUiPlainColor = 0;
inline constexpr std::uintptr_t kUiAtlas = ~std::uintptr_t{0};

struct UiVertex {
  Vec2 position;
  /// Texture coordinates within the sprite's texture.
  Vec2 uv;
  Color color;
};

class UiPainter {
 public:
  virtual ~UiPainter() = default;
  /// Triangles textured with a GL texture, the UI atlas (kUiAtlas) or nothing (kUiPlainColor).
  virtual void triangles(const std::vector<UiVertex>& vertices, const std::vector<std::uint16_t>& indices,
                         std::uintptr_t texture) = 0;
  /// One line of text whose top-left corner is at `topLeft`; `pixelSize` is the line height.
  virtual void text(Vec2 topLeft, float pixelSize, Color color, std::string_view s) = 0;
  /// Width and height in pixels of one line of text.
  virtual Vec2 measureText(std::string_view s, float pixelSize) const = 0;
  /// Limits drawing to a screen rectangle until the matching popClip.
  virtual void pushClip(const UiRect& screen) = 0;
  virtual void popClip() = 0;
};

/// Where a widget lands on the screen, handed to Graphic::paint.
struct PaintArgs {
  /// The rectangle's corners on screen: lower-left, upper-left, upper-right, lower-right.
  Vec2 corners[4];
  /// The rectangle in its own space.
  UiRect rect;
  /// Opacity from the canvas groups above.
  float alpha = 1;
  /// Screen pixels per canvas unit.
  float pixelScale = 1;
  /// On a screen overlay canvas (false: a world-space canvas, whose sizes are in world units and
  /// keep out of the theme's type scale).
  bool overlay = true;

  /// Screen point of a point given as fractions (u right, v up) of the rectangle.
  Vec2 at(float u, float v) const { return corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v; }
};

}  // namespace eng
