/*
 * Turns live particles into camera-facing quads and draws them in two passes, alpha-blended and
 * then additive. For each pass draw() has fill() rebuild the corners on the CPU and flush() upload
 * and draw them, so the two must run in that order. The index buffer is kept between calls and
 * refilled only when a pass has more quads than it covers.
 */
#include "engine/render/gl/ParticleBatch.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/gl/Shaders.h"
#include "engine/scene/SceneObject.h"

namespace eng::gl {

ParticleBatch::~ParticleBatch() {
  if (alive(generation_)) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
  }
}

bool ParticleBatch::init() {
  if (!program_.build("particles", shaders::kColorVertex, shaders::kParticleFragment)) return false;
  viewProj_ = program_.uniform("uViewProj");
  additive_ = program_.uniform("uAdditive");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The element buffer binding is stored in the bound vertex array, so flush() reaches ibo_ just
  // by binding vao_, both to refill it and to draw.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(Corner));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, corner)));
  glBindVertexArray(0);
  generation_ = generation();
  return true;
}

void ParticleBatch::fill(const Scene& scene, const Camera& camera, bool additive) {
  corners_.clear();
  const Vec3 right = camera.transform().right();
  const Vec3 up = camera.transform().up();
  for (ParticleEffect* e : ParticleEffect::live()) {
    if (&e->scene() != &scene || (e->settings.blend == ParticleBlend::Additive) != additive) continue;
    const int layer = e->object().layer();
    // Layers outside 0 to 31 are rejected before the shift, which would be undefined for a
    // negative count.
    if (layer < 0 || layer >= 32 || !(camera.cullingMask & (LayerMask(1) << layer))) continue;
    for (const ParticleEffect::Particle& p : e->particles()) {
      const Vec3 at = e->worldPosition(p);
      const float h = e->sizeOf(p) * 0.5f;
      const Color c = e->colorOf(p);
      const Vec4 rgba{c.r, c.g, c.b, c.a};
      // Corners go round from bottom left; a size of 2 gives h = 1, one unit from the centre to
      // each side. The -1 to 1 coordinates let the fragment shader measure the distance from the
      // middle.
      corners_.push_back({at + (-right - up) * h, {-1, -1}, rgba});
      corners_.push_back({at + (right - up) * h, {1, -1}, rgba});
      corners_.push_back({at + (right + up) * h, {1, 1}, rgba});
      corners_.push_back({at + (-right + up) * h, {-1, 1}, rgba});
    }
  }
}

void ParticleBatch::flush(bool additive) {
  const std::size_t quads = corners_.size() / 4;
  if (quads == 0) return;
  glBindVertexArray(vao_);
  if (quads > indexQuads_) {
    // The index pattern never changes; it only grows.
    indices_.clear();
    // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gets 4, 5, 6 and 4, 6, 7.
    for (std::uint32_t q = 0; q < quads; ++q)
      indices_.insert(indices_.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    indexQuads_ = quads;
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(Corner)), corners_.data(),
               GL_STREAM_DRAW);
  glUniform1i(additive_, additive ? 1 : 0);
  // The shader's additive output is already multiplied by alpha, so it is added at full weight and
  // the target's alpha is kept.
  if (additive)
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
}

void ParticleBatch::draw(const Scene& scene, const Camera& camera, const Mat4& viewProj, RenderStats& stats) {
  if (ParticleEffect::live().empty()) return;
  program_.use();
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glEnable(GL_BLEND);
  // Depth writes are off so that overlapping quads do not hide one another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (bool additive : {false, true}) {
    fill(scene, camera, additive);
    // Counted between fill() and flush(), while corners_ holds this pass alone.
    stats.particles += static_cast<int>(corners_.size() / 4);
    flush(additive);
  }
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace eng::gl
