#pragma once
// Draws the scene once per frame (in present()): every enabled camera in depth order, lit by the
// sun with one shadow map, then particles and debug lines, then the UI overlay; then shows it.
// Without a window (headless) it draws nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/System.h"

namespace eng {

class Window;

/// The parts of a frame, in the order they are drawn (those of a camera summed over the cameras).
enum class RenderStage { Prepare, Shadow, Surfaces, Sky, Blended, Particles, Resolve, Overlay, Count };
inline constexpr int kRenderStages = static_cast<int>(RenderStage::Count);
const char* renderStageName(RenderStage stage);

/// Time one stage took: issuing its GL calls (which on a software rasteriser includes the vertex
/// work) and then waiting for the driver to finish it (the pixels).
struct StageTime {
  double issueMs = 0;
  double waitMs = 0;
};

/// Counters of the last frame.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int triangles = 0;
  /// Renderers skipped as outside a camera's view.
  int culled = 0;
  int particles = 0;
  /// Filled only while RenderSystem::timeStages is on.
  std::array<StageTime, kRenderStages> stages{};
};

/// One RGBA8 pixel.
struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class RenderSystem : public System {
 public:
  /// Draws into `window` (not owned; it must outlive the system). nullptr: headless.
  explicit RenderSystem(Window* window = nullptr);
  ~RenderSystem() override;

  std::string_view systemName() const override { return "render"; }
  /// Draws the frame and shows it (engine frame moment 8).
  void present() override;
  void endFrame() override;

  /// True when there is a context to draw with.
  bool drawing() const;
  /// Draws the frame into the frame image without showing it.
  void render();
  /// Leaves the window's buffer alone in present() (benchmarks measure drawing only).
  bool showFrames = true;
  /// Merges static renderers and draws repeated meshes instanced; false draws one call per
  /// surface (benchmarks compare both).
  bool batching = true;
  /// Waits for each stage of the frame to finish and keeps its times in stats().stages. The waits
  /// stop the driver from overlapping stages, so the frame is slower: for benchmarks.
  bool timeStages = false;

  /// Called after the 3D cameras with the frame size in pixels, to draw the UI; the GL state the
  /// renderer relies on is restored afterwards. An empty function removes it.
  void setOverlay(std::function<void(int width, int height)> overlay);

  /// Writes the last frame as a PNG. False (with a log line) headless or when the file fails.
  bool screenshot(const std::string& path) const;
  /// The last frame as RGBA8, bottom row first. False headless.
  bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
  /// One pixel of the last frame (origin bottom-left); zero outside or headless.
  Pixel pixel(int x, int y) const;

  const RenderStats& stats() const;

  struct Impl;

 private:
  Window* window_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
