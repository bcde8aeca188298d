#pragma once
// An image a camera draws into (the minimap) and the UI shows. Named render textures are shared,
// so a camera's "targetTexture": "Minimap" and a UI image of the same name meet.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class RenderTexture {
 public:
  /// Size in pixels.
  RenderTexture(int width, int height, std::string name = {});
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  /// New size; the GPU image is remade at its next use.
  void resize(int width, int height);

  /// OpenGL texture name of the colour image for the UI (made on first call); 0 without a context.
  unsigned textureId() const;
  /// Reads the image back as RGBA8, bottom row first. False without a context or before any draw.
  bool readPixels(std::vector<std::uint8_t>& rgba) const;

  /// The shared render texture of this name, made 512x512 on first use.
  static std::shared_ptr<RenderTexture> findAsset(std::string_view name);
  /// The shared render texture of this name at the given size (resized when it exists).
  static std::shared_ptr<RenderTexture> named(std::string_view name, int width, int height);

  struct Gpu;
  /// Internal: the framebuffer made by the renderer.
  std::shared_ptr<Gpu>& gpu() const { return gpu_; }

 private:
  int width_, height_;
  std::string name_;
  mutable std::shared_ptr<Gpu> gpu_;
};

}  // namespace eng
