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

/// Pixels along each edge of the screen that notches and rounded corners cover.
struct ScreenInsets {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const ScreenInsets&) const = default;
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
/// What the platform reports as covered (zeros where it reports nothing: SDL 2 has no call for
/// it, so desktops and the phones built with it report none and the player's setting decides).
ScreenInsets platformSafeInsets();
/// The margin safe-area canvases keep clear, in pixels; the game sets it from the player's setting.
ScreenInsets safeInsets();
void setSafeInsets(ScreenInsets insets);
/// Replaces the device's list (tests and headless runs); an empty list restores the real one.
void overrideResolutions(std::vector<Resolution> modes);

}  // namespace screen
}  // namespace eng
