#pragma once
// Internal: the queued debug lines, drawn over everything with one call.
#include <vector>

#include "engine/render/gl/GlProgram.h"

namespace eng::gl {

class LineBatch {
 public:
  ~LineBatch();
  bool init();
  void draw(const Mat4& viewProj);

 private:
  struct End {
    Vec3 position;
    Vec4 color;
  };
  GlProgram program_;
  GLint viewProj_ = -1;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<End> ends_;
  std::uint64_t generation_ = 0;
};

}  // namespace eng::gl
