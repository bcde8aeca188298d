/*
 * Drives the shared Input object once per frame. Each frame drains SDL's events into it, applies
 * the cursor mode, lets an active player replace the devices' state, commits the frame and then
 * hands the committed state to the recorder. SDL's own handles and ids stay in the Sdl struct,
 * which also remembers what was last applied to the cursor. Without SDL video the polling and
 * cursor steps are skipped, while replay and recording still work.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/SdlKeys.h"
#include "engine/runtime/Engine.h"

namespace eng {

namespace {

// SDL reports axes as -32768 to 32767, so the lowest value scales to slightly below -1; poll()
// clamps it.
constexpr float kAxisScale = 1.0f / 32767.0f;

// Buttons without a counterpart here map to PadButton::Count, which InputState::padButton reads as
// not held.
PadButton padButtonFromSdl(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return PadButton::Count;
  }
}

PadAxis padAxisFromSdl(int a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::TriggerRight;
    default: return PadAxis::Count;
  }
}

}  // namespace

// Defined here so that the header needs no SDL types.
struct InputSystem::Sdl {
  bool controllersUp = false;
  SDL_GameController* pad = nullptr;
  // The instance id of the open pad, used to match its later events; -1 while none is open.
  SDL_JoystickID padId = -1;
  Uint32 windowId = 0;
  /// SDL (touch device, finger) -> the small id game code sees.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
  // The cursor settings last applied, so that applyCursor calls SDL only on a change.
  bool relative = false, grabbed = false, visible = true;

  // Prefers the window that last sent a window event, then the one with keyboard or mouse focus,
  // then id 1. The result can be null, so callers check it.
  SDL_Window* window() const {
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) return w;
    if (SDL_Window* w = SDL_GetKeyboardFocus()) return w;
    if (SDL_Window* w = SDL_GetMouseFocus()) return w;
    return SDL_GetWindowFromID(1);
  }
};

InputSystem::InputSystem() : sdl_(std::make_unique<Sdl>()) {}

// The pad is closed before its subsystem is shut down, and the subsystem only if poll() managed to
// start it.
InputSystem::~InputSystem() {
  if (sdl_->pad) SDL_GameControllerClose(sdl_->pad);
  if (sdl_->controllersUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The order matters: the background flag is cleared before polling, which may set it again, and
// the recorder runs last so that it stores the state the game sees, replayed or live.
void InputSystem::beginFrame() {
  Input& in = input();
  polling_ = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  in.clearBackground();
  if (polling_) {
    // Polling goes on during a replay, so quit requests and window events are still handled.
    poll();
    applyCursor();
  }
  if (player_) {
    if (!player_->finished()) {
      in.setNextState(player_->next());
    } else {
      // The frame after the last recorded one releases everything and drops forced values, so
      // nothing from the recording stays held when the devices take over.
      in.releaseAll();
      in.clearOverrides();
      player_ = nullptr;
    }
  }
  in.beginFrame(time().unscaledDelta());
  if (recorder_) recorder_->capture(in.state());
}

void InputSystem::poll() {
  Input& in = input();
  Sdl& s = *sdl_;
  // Starting controller support is tried again each frame until it succeeds; the warning is logged
  // once.
  if (!s.controllersUp) {
    s.controllersUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!s.controllersUp) log::warnOnce(std::string("No game controller support: ") + SDL_GetError());
  }

  // Positions are drawable pixels (more than window points on high-density screens), y up.
  int winW = 0, winH = 0, pixW = 0, pixH = 0;
  if (SDL_Window* win = s.window()) {
    SDL_GetWindowSize(win, &winW, &winH);
    SDL_GL_GetDrawableSize(win, &pixW, &pixH);
  }
  if (pixW <= 0 || pixH <= 0) {
    pixW = winW;
    pixH = winH;
  }
  // Drawable pixels per window point, or 1 while the window has no size, which avoids a division
  // by zero. With a 1280x720 window and a 2560x1440 drawable the density is 2, so the point (100,
  // 50) becomes (200, 1440 - 100) = (200, 1340).
  const Vec2 density{winW > 0 ? static_cast<float>(pixW) / winW : 1.0f, winH > 0 ? static_cast<float>(pixH) / winH : 1.0f};
  auto toScreen = [&](int x, int y) {
    return Vec2{static_cast<float>(x) * density.x, static_cast<float>(pixH) - static_cast<float>(y) * density.y};
  };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (Engine* eng = Engine::current()) eng->requestQuit();
        break;
      case SDL_WINDOWEVENT:
        s.windowId = e.window.windowID;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (Engine* eng = Engine::current()) eng->requestQuit();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          // The key and finger releases may never arrive once focus is gone, so everything is let
          // go here. With the finger map emptied too, later motion of an old finger is ignored
          // until it goes down again.
          in.releaseAll();
          s.fingers.clear();
          in.notifyBackground();
        }
        break;
      // The phone's lifecycle: the game is about to leave the screen.
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        in.releaseAll();
        s.fingers.clear();
        in.notifyBackground();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat events are dropped; only real presses and releases change the key.
        if (!e.key.repeat) in.setKey(keyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEMOTION:
        // SDL also synthesizes mouse events from touches. The finger events below handle those, so
        // taking both would count a touch twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        in.setMousePosition(toScreen(e.motion.x, e.motion.y));
        in.addMouseDelta({static_cast<float>(e.motion.xrel) * density.x, -static_cast<float>(e.motion.yrel) * density.y});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        in.setMousePosition(toScreen(e.button.x, e.button.y));
        in.setKey(keyFromSdlMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // A flipped wheel reports the opposite sign, so it is negated to keep one direction
        // convention.
        in.addScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions arrive as 0 to 1 with y down, so they are scaled by the pixel size and
        // flipped: y 0.25 on a 720 pixel high screen gives 540.
        const Vec2 p{e.tfinger.x * static_cast<float>(pixW), (1.0f - e.tfinger.y) * static_cast<float>(pixH)};
        const auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
        auto it = s.fingers.find(key);
        if (e.type == SDL_FINGERDOWN) {
          // A second down event for a finger already in the map keeps its id instead of taking
          // another one.
          const int id = it != s.fingers.end() ? it->second : in.freeTouchId();
          s.fingers[key] = id;
          in.touchDown(id, p);
        } else if (it != s.fingers.end()) {
          if (e.type == SDL_FINGERMOTION) {
            in.touchMove(it->second, p);
          } else {
            in.touchUp(it->second);
            s.fingers.erase(it);
          }
        }
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Only one pad is used at a time; others are ignored while it is open.
        if (!s.pad) {
          // In an added event `which` is a device index, while the removed, button and axis events
          // carry the instance id, hence the lookup of `padId`.
          s.pad = SDL_GameControllerOpen(e.cdevice.which);
          if (s.pad) {
            s.padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.pad));
            log::infof("Gamepad connected: {}", SDL_GameControllerName(s.pad) ? SDL_GameControllerName(s.pad) : "?");
            in.setPadConnected(true);
          }
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (s.pad && e.cdevice.which == s.padId) {
          SDL_GameControllerClose(s.pad);
          s.pad = nullptr;
          s.padId = -1;
          in.setPadConnected(false);
          // A pad that is gone sends no more releases, so its buttons and axes are reset by hand.
          for (int b = 0; b < kPadButtonCount; ++b) in.setPadButton(static_cast<PadButton>(b), false);
          for (int a = 0; a < kPadAxisCount; ++a) in.setPadAxis(static_cast<PadAxis>(a), 0);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.which == s.padId)
          in.setPadButton(padButtonFromSdl(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.which == s.padId) {
          const PadAxis a = padAxisFromSdl(e.caxis.axis);
          float v = std::clamp(static_cast<float>(e.caxis.value) * kAxisScale, -1.0f, 1.0f);
          // SDL's stick y grows downwards, while InputState has +y up.
          if (a == PadAxis::LeftY || a == PadAxis::RightY) v = -v;
          in.setPadAxis(a, v);
        }
        break;
      default:
        break;
    }
  }

  // A window without a size leaves the previous screen size in place.
  if (pixW > 0 && pixH > 0) in.setScreenSize({static_cast<float>(pixW), static_cast<float>(pixH)});
}

// Relative mode also hides the cursor, whatever the visibility setting says, and any mode other
// than Free confines the pointer to the window.
void InputSystem::applyCursor() {
  const Input& in = input();
  Sdl& s = *sdl_;
  const bool relative = in.wantsRelativeMouse();
  const bool grab = in.cursorMode() != CursorMode::Free;
  const bool visible = in.cursorVisible() && !relative;
  if (relative != s.relative) {
    SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
    s.relative = relative;
  }
  if (grab != s.grabbed) {
    if (SDL_Window* win = s.window()) SDL_SetWindowGrab(win, grab ? SDL_TRUE : SDL_FALSE);
    s.grabbed = grab;
  }
  if (visible != s.visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    s.visible = visible;
  }
}

}  // namespace eng
