#pragma once
// The desktop window with its OpenGL context (3.3 core, or OpenGL ES 3.0 where that is all there
// is). Headless runs never create one. Event polling belongs to the input module.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Screen.h"

namespace eng {

struct WindowSettings {
  std::string title = "Zedline";
  /// Client size in pixels (windowed), or the mode to use full screen.
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  /// 0 off, 1 or more: wait for that many vertical blanks per frame.
  int vSyncCount = 1;
  bool resizable = true;
  /// Creates the window without showing it (tests, benchmarks).
  bool hidden = false;
  /// Asks for OpenGL ES 3.0 first, as a phone would (desktop checks of the phone path).
  bool preferGles = false;
};

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and its context. False (with one logged reason) when there is no display
  /// or no OpenGL 3.3 / ES 3.0; the caller then runs headless.
  bool open(const WindowSettings& settings = {});
  /// Destroys the context and the window (GPU copies of meshes and textures are forgotten).
  void close();
  bool isOpen() const { return window_ != nullptr; }

  /// Drawable size in pixels (differs from the window size on high-density screens).
  int width() const;
  int height() const;
  bool fullScreen() const { return fullScreen_; }
  /// Resizes and switches full screen on or off (full screen picks the closest display mode).
  void setResolution(int width, int height, bool fullScreen);
  /// Swap interval; on drivers without it the value is kept and nothing changes.
  void setVSyncCount(int count);
  int vSyncCount() const { return vSync_; }
  /// Shows the finished frame.
  void swap();
  /// Display modes of the display the window is on.
  std::vector<Resolution> displayModes() const;

  /// True when the context is OpenGL ES 3.0 rather than desktop 3.3 core.
  bool isGles() const { return gles_; }
  /// "4.5 (Core Profile) Mesa ..." or similar.
  const std::string& glVersion() const { return version_; }
  /// The SDL_Window* and SDL_GLContext, for modules that hand them to their backends (UI).
  void* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

  /// The window opened most recently and still open, or nullptr.
  static Window* current();

 private:
  bool createContext(bool gles);

  void* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool fullScreen_ = false;
  int vSync_ = 0;
  std::string version_;
  Window* previous_ = nullptr;
};

}  // namespace eng
