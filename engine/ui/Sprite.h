#pragma once
// A named picture for images: a region of a texture. Built-in shapes ("White", "Circle", "Ring",
// "RoundedRect", "Vignette") and pictures from content/sprites/<name>.png live in the UI atlas; other modules
// add their own textures (a render texture for the minimap) with Sprite::add.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Sprite {
 public:
  std::string name;
  /// GL texture name to draw from; 0 means the UI atlas.
  std::uintptr_t texture = 0;
  /// Texture coordinates of the lower-left and upper-right corners.
  Vec2 uv0{0, 0}, uv1{1, 1};
  /// Size in pixels.
  Vec2 size{0, 0};
  /// Border widths in pixels (left, bottom, right, top) that a sliced image keeps unscaled; set
  /// from the theme.
  Vec4 border{0};
  /// Simple images draw this sprite sliced (from the theme).
  bool sliced = false;
  /// Picture file packed into the atlas when drawing starts (content sprites); empty otherwise.
  std::filesystem::path file;

  /// The sprite with this name. A missing name is reported once and answered with the
  /// placeholder sprite, so that the image stays visible.
  static std::shared_ptr<Sprite> findAsset(std::string_view name);
  /// Adds or replaces a sprite under its name.
  static void add(std::shared_ptr<Sprite> sprite);
  /// The sprite with this name, or nullptr (never warns).
  static std::shared_ptr<Sprite> find(std::string_view name);
  /// The visible stand-in for missing sprites (a checker board).
  static std::shared_ptr<Sprite> placeholder();
  /// Names of the built-in shapes.
  static const std::vector<std::string_view>& builtInNames();
  /// Forgets every sprite that is not built in.
  static void clearAdded();
  /// Every sprite known so far.
  static std::vector<std::shared_ptr<Sprite>> allSprites();
  /// Grows whenever a sprite read from a file is added (the atlas is then rebuilt).
  static std::uint64_t fileGeneration();
};

/// The name of the placeholder sprite.
inline constexpr std::string_view kMissingSpriteName = "Missing";

}  // namespace eng
