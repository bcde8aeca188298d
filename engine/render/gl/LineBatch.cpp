/*
 * Expands the queued debug lines into coloured end points, streams them into one vertex buffer and
 * draws them with a single GL_LINES call. init() must succeed before draw(), since it builds the
 * program and records the attribute layout in the vertex array that draw() binds. The generation
 * stamp taken there decides whether the destructor deletes the GL names.
 */
#include "engine/render/gl/LineBatch.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/DebugLineQueue.h"
#include "engine/render/gl/Shaders.h"

namespace eng::gl {

LineBatch::~LineBatch() {
  if (alive(generation_)) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
  }
}

bool LineBatch::init() {
  if (!program_.build("lines", shaders::kColorVertex, shaders::kLineFragment)) return false;
  viewProj_ = program_.uniform("uViewProj");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(End));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(End, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(End, color)));
  glBindVertexArray(0);
  generation_ = generation();
  return true;
}

void LineBatch::draw(const Mat4& viewProj) {
  const auto& lines = debugdraw::queued();
  if (lines.empty()) return;
  // Clearing keeps the vector's capacity for reuse. Each line adds two ends, so 3 lines give 6
  // vertices.
  ends_.clear();
  for (const auto& l : lines) {
    const Vec4 c{l.color.r, l.color.g, l.color.b, l.color.a};
    ends_.push_back({l.a, c});
    ends_.push_back({l.b, c});
  }
  program_.use();
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ends_.size() * sizeof(End)), ends_.data(), GL_STREAM_DRAW);
  // Without the depth test, lines show through geometry; it is turned back on below for later
  // passes.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(ends_.size()));
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace eng::gl
