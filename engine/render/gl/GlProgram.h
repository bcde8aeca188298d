#pragma once
// Internal: a linked shader program with its uniform locations looked up once.
#include <string>
#include <string_view>

#include "engine/core/Types.h"
#include "engine/render/gl/Gl.h"

namespace eng::gl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles both stages (the context's version line is put in front) and links them.
  /// False with a logged compiler message naming `name`.
  bool build(std::string_view name, const char* vertexSource, const char* fragmentSource);
  GLuint id() const { return id_; }
  void use() const { glUseProgram(id_); }
  /// Location of a uniform, -1 when the linker dropped it.
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace eng::gl
