/*
 * Forwards size, full-screen and resolution calls to the current Window when there is one and to a
 * static virtual screen otherwise, while the override list and the safe insets stay in that
 * virtual screen even with a window open, so they apply in both cases.
 */
#include "engine/render/Screen.h"

#include "engine/render/Window.h"

namespace eng::screen {

namespace {
struct VirtualScreen {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  std::vector<Resolution> override;
  ScreenInsets safe;
};
VirtualScreen& virt() {
  static VirtualScreen v;
  return v;
}
}  // namespace

int width() {
  if (Window* w = Window::current()) return w->width();
  return virt().width;
}

int height() {
  if (Window* w = Window::current()) return w->height();
  return virt().height;
}

bool fullScreen() {
  if (Window* w = Window::current()) return w->fullScreen();
  return virt().fullScreen;
}

void setResolution(int w, int h, bool full) {
  // A zero or negative size drops the whole request, so the full-screen flag stays as it was too.
  if (w <= 0 || h <= 0) return;
  if (Window* win = Window::current()) {
    win->setResolution(w, h, full);
    return;
  }
  virt().width = w;
  virt().height = h;
  virt().fullScreen = full;
}

std::vector<Resolution> resolutions() {
  // A non-empty override wins even over an open window.
  if (!virt().override.empty()) return virt().override;
  std::vector<Resolution> modes;
  if (Window* w = Window::current()) modes = w->displayModes();
  // Virtual displays report no modes: the current size is then the one the device offers.
  if (modes.empty()) modes.push_back({width(), height(), 60});
  return modes;
}

ScreenInsets platformSafeInsets() { return {}; }

ScreenInsets safeInsets() { return virt().safe; }

void setSafeInsets(ScreenInsets insets) {
  // NaN fails v > 0 as well and becomes 0, like a negative margin.
  const auto nonNegative = [](float v) { return v > 0 ? v : 0.0f; };
  virt().safe = {nonNegative(insets.left), nonNegative(insets.bottom), nonNegative(insets.right), nonNegative(insets.top)};
}

void overrideResolutions(std::vector<Resolution> modes) { virt().override = std::move(modes); }

}  // namespace eng::screen
