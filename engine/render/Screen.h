#pragma once
// The screen as game code sees it: size in pixels, the resolution switch and the device's modes.
// With a window these talk to it; headless they answer from a virtual screen (1280x720 unless set).
#include <vector>

namespace eng {

/// One display mode; the same size appears once per refresh rate.
struct Resolution {
  int width = 0;
  int height = 0;
  /// Hz, 0 when the display does not say.
  int refreshRate = 0;
  bool operator==(const Resolution&) const = default;
};

namespace screen {

/// Drawable width in pixels.
int width();
/// Drawable height in pixels.
int height();
/// True while the window (or the virtual screen) is full screen.
bool fullScreen();
/// Resizes the window (or the virtual screen) and switches full screen on or off.
void setResolution(int width, int height, bool fullScreen);
/// The display modes of the device in the display's order (refresh rates make duplicates).
std::vector<Resolution> resolutions();
/// Replaces the device's list (tests and headless runs); an empty list restores the real one.
void overrideResolutions(std::vector<Resolution> modes);

}  // namespace screen
}  // namespace eng
