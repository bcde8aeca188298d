#pragma once
// Internal: the sky gradient behind everything a camera clearing to the sky draws. It is drawn after
// the opaque surfaces, on the far plane with the depth test, so only the pixels they left empty
// are shaded.
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlProgram.h"

namespace eng::gl {

class SkyPass {
 public:
  ~SkyPass();
  bool init();
  /// Fills the bound viewport's empty pixels (depth still cleared) with the gradient seen through
  /// `viewProj`.
  void draw(const Mat4& viewProj, const RenderSettings& sky);

 private:
  GlProgram program_;
  GLuint emptyArray_ = 0;
  GLint inverse_ = -1, top_ = -1, horizon_ = -1, ground_ = -1;
  std::uint64_t generation_ = 0;
};

}  // namespace eng::gl
