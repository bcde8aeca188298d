#pragma once
// Internal: every particle a camera sees as camera-facing quads, alpha-blended effects first and
// additive ones on top, in one buffer refilled per camera.
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlProgram.h"

namespace eng {
class Camera;
class Scene;
}  // namespace eng

namespace eng::gl {

class ParticleBatch {
 public:
  ~ParticleBatch();
  bool init();
  void draw(const Scene& scene, const Camera& camera, const Mat4& viewProj, RenderStats& stats);

 private:
  struct Corner {
    Vec3 position;
    Vec2 corner;
    Vec4 color;
  };
  void fill(const Scene& scene, const Camera& camera, bool additive);
  void flush(bool additive);

  GlProgram program_;
  GLint viewProj_ = -1, additive_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t indexQuads_ = 0;
  std::vector<Corner> corners_;
  std::vector<std::uint32_t> indices_;
  std::uint64_t generation_ = 0;
};

}  // namespace eng::gl
