#pragma once
// Internal: the images a frame is drawn into. Cameras draw into the scene target (multisampled
// when anti-aliasing is on, so changing it needs no new context); it is resolved into the frame
// image, the UI draws over that, and the frame image is copied to the window and read back for
// screenshots.
#include "engine/render/gl/Gl.h"

namespace eng::gl {

class FrameTargets {
 public:
  FrameTargets() = default;
  ~FrameTargets();
  FrameTargets(const FrameTargets&) = delete;
  FrameTargets& operator=(const FrameTargets&) = delete;

  /// Makes or remakes the images for this size and sample count (0 = no multisampling).
  void prepare(int width, int height, int samples);
  /// Framebuffer the cameras draw the screen into.
  GLuint sceneBuffer() const { return msaaFbo_ ? msaaFbo_ : frameFbo_; }
  /// Framebuffer holding the finished frame.
  GLuint frameBuffer() const { return frameFbo_; }
  /// Copies the multisampled scene into the frame image (nothing without multisampling).
  void resolve() const;
  /// Copies the frame image to the window.
  void present() const;
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  void release();
  GLuint frameFbo_ = 0, frameColor_ = 0, frameDepth_ = 0;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
  std::uint64_t generation_ = 0;
};

/// The largest sample count the device offers that is not above `wanted`; 0 or 1 means none.
int supportedSamples(int wanted);

}  // namespace eng::gl
