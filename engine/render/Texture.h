#pragma once
// An RGBA8 image in memory with a lazily made GPU copy. Procedural textures (flat colours,
// checkers) are made in code; named ones are shared through a cache so scene files can say
// "texture": "checker".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Texture {
 public:
  /// Takes width * height RGBA8 pixels, bottom row first.
  Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// Colour of pixel (x, y), origin bottom-left; clamped to the image.
  Color pixel(int x, int y) const;
  /// Replaces the pixels (same size); the GPU copy is refreshed at its next use.
  void setPixels(std::vector<std::uint8_t> rgba);
  /// Wrap (true) or clamp at the edges; set before first use.
  bool repeat = true;
  /// Smooth (true) or nearest-pixel sampling.
  bool smooth = true;

  /// A texture of one colour (size 1x1 unless asked).
  static std::shared_ptr<Texture> flat(Color c, int size = 1);
  /// A checker board of `cells` x `cells` squares over `size` x `size` pixels.
  static std::shared_ptr<Texture> checker(int size, Color a, Color b, int cells = 8);
  /// Loads a PNG/JPEG/TGA file (flipped so that the bottom row comes first); nullptr + log on failure.
  static std::shared_ptr<Texture> loadFile(const std::filesystem::path& file);
  /// Named texture: "white", "black", "grey", "checker", "grid", or one given to define().
  /// Unknown names log one warning and give the placeholder, so the surface stays visible.
  static std::shared_ptr<Texture> findAsset(std::string_view name);
  /// Magenta and black checks, drawn where a named texture is missing.
  static std::shared_ptr<Texture> placeholder();
  /// Adds (or replaces) a named texture.
  static void define(std::string name, std::shared_ptr<Texture> texture);

  /// OpenGL texture name for other modules that draw it (UI); uploads on first call. 0 without a context.
  unsigned textureId() const;

  struct Gpu;
  /// Internal: the GPU copy made by the renderer.
  std::shared_ptr<Gpu>& gpu() const { return gpu_; }
  /// Internal: bumps on every pixel change.
  std::uint64_t version() const { return version_; }

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  std::string name_;
  std::uint64_t version_ = 1;
  mutable std::shared_ptr<Gpu> gpu_;
};

}  // namespace eng
