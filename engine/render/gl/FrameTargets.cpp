/*
 * Owns the images a frame passes through: a frame image with depth and, when anti-aliasing is in
 * force, a multisampled pair beside it. prepare() comes first and needs a live context; it remakes
 * everything when the size, sample count or context generation has changed. resolve() then brings
 * the multisampled colour into the frame image, and present() blits that to the window. A msaaFbo_
 * of 0 means there is no multisampled stage.
 */
#include "engine/render/gl/FrameTargets.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng::gl {

namespace {
GLuint makeRenderbuffer(GLenum format, int w, int h, int samples) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 1)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
  return rb;
}
}  // namespace

// Doubles from 1 while the result fits both limits, so the count is a power of two: wanted 6 with
// a device limit of 8 gives 4. A device limit of 1 gives 0.
int supportedSamples(int wanted) {
  if (wanted <= 1) return 0;
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  int s = 1;
  while (s * 2 <= std::min(wanted, static_cast<int>(most))) s *= 2;
  return s > 1 ? s : 0;
}

FrameTargets::~FrameTargets() { release(); }

void FrameTargets::release() {
  if (alive(generation_)) {
    const GLuint fbos[] = {frameFbo_, msaaFbo_};
    const GLuint rbs[] = {frameDepth_, msaaColor_, msaaDepth_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
    glDeleteTextures(1, &frameColor_);
  }
  // The names are forgotten even when their context is gone. The -1 matches no result of
  // supportedSamples(), so the next prepare() rebuilds.
  frameFbo_ = frameColor_ = frameDepth_ = msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
  samples_ = -1;
}

void FrameTargets::prepare(int w, int h, int wantedSamples) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  const int samples = supportedSamples(wantedSamples);
  // Compared after clamping and rounding, so a repeated request for 6 samples that became 4 keeps
  // the images.
  if (alive(generation_) && w == width_ && h == height_ && samples == samples_) return;
  release();
  generation_ = generation();
  width_ = w;
  height_ = h;
  samples_ = samples;

  glGenTextures(1, &frameColor_);
  glBindTexture(GL_TEXTURE_2D, frameColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // There is just level 0, and the default minifying filter expects mipmaps, which would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  frameDepth_ = makeRenderbuffer(GL_DEPTH24_STENCIL8, w, h, 0);
  glGenFramebuffers(1, &frameFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frameDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) log::error("Frame image is incomplete");

  if (samples > 1) {
    msaaColor_ = makeRenderbuffer(GL_RGBA8, w, h, samples);
    msaaDepth_ = makeRenderbuffer(GL_DEPTH24_STENCIL8, w, h, samples);
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log::warnf("Anti-aliasing with {} samples is not available here; drawing without", samples);
      glDeleteFramebuffers(1, &msaaFbo_);
      // sceneBuffer() now falls back to frameFbo_. samples_ keeps the refused count, so an equal
      // request returns early instead of trying and warning again.
      msaaFbo_ = 0;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTargets::resolve() const {
  if (!msaaFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTargets::present() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng::gl
