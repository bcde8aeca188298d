#pragma once
// A hidden, fixed-size window without vertical sync for pixel tests; nullptr where no OpenGL
// context can be made. Suites keep one for all their tests: contexts are slow to make on a
// software rasteriser.
#include <memory>

#include "engine/render/Window.h"

namespace testsupport {

inline std::unique_ptr<eng::Window> openHiddenWindow(int width, int height) {
  auto window = std::make_unique<eng::Window>();
  eng::WindowSettings s;
  s.width = width;
  s.height = height;
  s.hidden = true;
  s.resizable = false;
  s.vSyncCount = 0;
  if (!window->open(s)) window.reset();
  return window;
}

}  // namespace testsupport
