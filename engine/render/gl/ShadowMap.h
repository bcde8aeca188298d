#pragma once
// Internal: the sun's depth image around the main camera, drawn once per frame.
#include "engine/core/Types.h"
#include "engine/render/gl/Gl.h"

namespace eng::gl {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// Makes the depth image (size in texels per side) if needed and binds it for drawing.
  void beginDraw(int size, bool filtered);
  /// Light view-projection covering a sphere of `radius` metres around `centre`, snapped to whole
  /// texels so the shadows do not shimmer as the camera moves.
  Mat4 fit(Vec3 lightDirection, Vec3 centre, float radius) const;
  /// Binds the depth image to a texture unit for sampling (a 1x1 lit image when never drawn).
  void bindForSampling(GLenum unit);
  int size() const { return size_; }

 private:
  void ensure(int size);
  GLuint fbo_ = 0, depth_ = 0;
  int size_ = 0;
  bool filtered_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace eng::gl
