/*
 * Owns a square depth texture with its framebuffer and computes the light matrix used to draw into
 * it. ensure() recreates both when the size changes or their generation is no longer alive, and
 * beginDraw() calls it before binding and clearing. fit() takes its texel size from the size
 * ensure() stored, so the snapping suits the image of that size.
 */
#include "engine/render/gl/ShadowMap.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace eng::gl {

ShadowMap::~ShadowMap() {
  if (alive(generation_)) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &depth_);
  }
}

void ShadowMap::ensure(int size) {
  if (alive(generation_) && size == size_) return;
  if (alive(generation_)) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &depth_);
  }
  generation_ = generation();
  size_ = size;
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Matches the GL_NEAREST just set, so beginDraw() knows a new texture still needs its filter
  // switched.
  filtered_ = false;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (size == 1) glClear(GL_DEPTH_BUFFER_BIT);  // the stand-in image reads as fully lit
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::beginDraw(int size, bool filtered) {
  ensure(size);
  if (filtered != filtered_) {
    // Linear filtering of a compared depth image gives a soft edge of one texel for free.
    glBindTexture(GL_TEXTURE_2D, depth_);
    const GLint f = filtered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    filtered_ = filtered;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size, size);
  // glClear obeys the scissor box and the depth mask, so both are set first or old depths could
  // remain.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

Mat4 ShadowMap::fit(Vec3 dir, Vec3 centre, float radius) const {
  // A direction within about 8 degrees of vertical is nearly parallel to the Y axis, which would
  // leave lookAtLH without a stable sideways axis.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Mat4 view = glm::lookAtLH(Vec3(0), dir, up);
  // Snap the centre to the texel grid in light space.
  const float texel = 2 * radius / static_cast<float>(std::max(size_, 1));
  Vec3 c = Vec3(view * Vec4(centre, 1));
  // With radius 50 and size 2000 a texel is 0.05, so a centre at 1.234 snaps to 1.20.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // The box reaches three radii back towards the light, so casters outside the sphere can still
  // shadow it.
  const Mat4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - 3 * radius, c.z + radius);
  return proj * view;
}

void ShadowMap::bindForSampling(GLenum unit) {
  if (!alive(generation_)) ensure(1);
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, depth_);
}

}  // namespace eng::gl
