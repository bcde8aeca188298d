#pragma once
// Draws the item list of a UiTree with Dear ImGui draw lists: builds the lists (no GL needed),
// then sends them to OpenGL. Owns the ImGui context, the font and the sprite atlas.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class UiTree;

/// What one build put into the draw lists.
struct UiDrawStats {
  int graphics = 0;
  int vertices = 0;
  int indices = 0;
  int commands = 0;
};

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Prepares the GL objects (needs a current GL context); false when GL is unusable.
  bool initGl();
  /// Builds the draw lists of `tree` for a screen of this size; `overlays` may add ImGui windows.
  UiDrawStats build(const UiTree& tree, Vec2 screenSize, const std::vector<std::function<void()>>& overlays);
  /// Sends the last built lists to the current GL framebuffer.
  void submit();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
