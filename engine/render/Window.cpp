/*
 * Opens an SDL window with an OpenGL context and keeps track of the current window for the rest of
 * the engine. The open method tries desktop GL and ES in the preferred order, and createContext
 * accepts a context only after checking what the driver really gave. The static gCurrent and each
 * window's previous_ form a chain, so closing the newest window brings back the one before it.
 * Size, mode and swap calls do nothing, or report 0, while no window is open.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/gl/Gl.h"

namespace eng {

namespace {
Window* gCurrent = nullptr;

// Set before the window is made: some platforms pick the window's pixel format from them.
void setContextAttributes(bool gles) {
  // Attributes are global in SDL and persist, so a second attempt must not inherit those of the
  // first.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}
}  // namespace

Window::Window() = default;
Window::~Window() { close(); }

Window* Window::current() { return gCurrent; }

bool Window::createContext(bool gles) {
  auto* win = static_cast<SDL_Window*>(window_);
  SDL_GLContext ctx = SDL_GL_CreateContext(win);
  if (!ctx) return false;
  // The epoxy queries below read the current context, so it has to be current first.
  SDL_GL_MakeCurrent(win, ctx);
  const int need = gles ? 30 : 33;
  // Epoxy reports 3.3 as 33. A driver may also hand out the other kind of GL than the one asked
  // for; the second test rejects that, so gles_ matches the real context.
  if (epoxy_gl_version() < need || epoxy_is_desktop_gl() == gles) {
    SDL_GL_DeleteContext(ctx);
    return false;
  }
  context_ = ctx;
  gles_ = gles;
  return true;
}

bool Window::open(const WindowSettings& s) {
  // An open window is kept as it is and the new settings are ignored.
  if (isOpen()) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::errorf("No display ({}); running headless", SDL_GetError());
    return false;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
  const int w = std::max(s.width, 1), h = std::max(s.height, 1);
  // Desktop 3.3 core first; phones and some drivers only offer ES 3.0.
  const bool order[2] = {s.preferGles, !s.preferGles};
  for (bool gles : order) {
    setContextAttributes(gles);
    // Each attempt gets its own window, because the attributes may already have fixed the pixel
    // format of the earlier one.
    SDL_Window* win = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win) continue;
    window_ = win;
    if (createContext(gles)) break;
    SDL_DestroyWindow(win);
    window_ = nullptr;
  }
  if (!window_) {
    log::errorf("No OpenGL 3.3 or OpenGL ES 3.0 context ({}); running headless", SDL_GetError());
    // Balances the SDL_InitSubSystem call above, as SDL counts the uses of each subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  gl::contextCreated(gles_);
  version_ = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // If A is open and B opens, B becomes current and remembers A; closing B then makes A current
  // again.
  previous_ = gCurrent;
  gCurrent = this;
  setVSyncCount(s.vSyncCount);
  // Comes after window_ is set, as setResolution returns at once without a window.
  if (s.fullScreen) setResolution(w, h, true);
  log::infof("Window {}x{}, {} on {}", width(), height(), version_,
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void Window::close() {
  // Makes a repeated close harmless, including the one from the destructor after an explicit call.
  if (!window_) return;
  // The engine's GL bookkeeping is told first, then the context goes, and the window it was made
  // for goes last.
  gl::contextDestroyed();
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  context_ = nullptr;
  window_ = nullptr;
  if (gCurrent == this) gCurrent = previous_;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return h;
}

void Window::setResolution(int w, int h, bool full) {
  if (!window_ || w <= 0 || h <= 0) return;
  auto* win = static_cast<SDL_Window*>(window_);
  if (full) {
    // Format and refresh rate are left open, so the match is made on size. When SDL finds no mode
    // that is large enough, the window's display mode is left alone.
    SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, w, h, 0, nullptr}, got{};
    // SDL returns a negative index on failure; the first display is used then.
    const int display = std::max(SDL_GetWindowDisplayIndex(win), 0);
    if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(win, &got);
    SDL_SetWindowSize(win, w, h);
    SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN);
  } else {
    // Full screen is left first, so that the new size applies to an ordinary window.
    SDL_SetWindowFullscreen(win, 0);
    SDL_SetWindowSize(win, w, h);
  }
  fullScreen_ = full;
}

void Window::setVSyncCount(int count) {
  vSync_ = std::max(count, 0);
  if (window_) SDL_GL_SetSwapInterval(vSync_ > 0 ? 1 : 0);
}

void Window::swap() {
  if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

std::vector<Resolution> Window::displayModes() const {
  std::vector<Resolution> out;
  const int display = window_ ? std::max(SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_)), 0) : 0;
  // On failure the count is negative, the loop does not run and the list is empty;
  // screen::resolutions() then offers the current size.
  const int n = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w > 0 && m.h > 0) out.push_back({m.w, m.h, m.refresh_rate});
  }
  return out;
}

}  // namespace eng
