#pragma once
// The input of the current frame as game code reads it: keys and mouse buttons, the named axes
// and buttons of the project settings, the mouse, touches, a gamepad, the cursor mode, and
// injection for tests, the bot and replays.
//
// Device events and injected values gather in a pending state; beginFrame() (called by
// InputSystem at the start of every frame) makes it the current frame. A key pressed and released
// between two frames still reads as held for one frame, so short taps are never lost.
// Screen positions are pixels with the origin at the bottom-left corner and y up.
#include <bitset>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/MouseTouchEmulator.h"
#include "engine/input/Touch.h"

namespace eng {

enum class CursorMode { Free, Locked, Confined };

class Input {
 public:
  // Keys and mouse buttons.
  /// Held this frame.
  bool key(Key k) const { return current_.key(k); }
  /// Went down this frame.
  bool keyDown(Key k) const { return current_.key(k) && !previous_.key(k); }
  /// Went up this frame.
  bool keyUp(Key k) const { return !current_.key(k) && previous_.key(k); }
  /// The same by key name ("left shift"); an unknown name reads false and warns once.
  bool key(std::string_view keyName) const;
  bool keyDown(std::string_view keyName) const;
  bool keyUp(std::string_view keyName) const;
  /// The first key or mouse button (in code order) that went down this frame; Key::None if none
  /// (a settings screen waiting for the key to bind).
  Key anyKeyDown() const;

  // Named axes and buttons (project settings, else the desktop defaults). Unknown names read
  // 0 / false and log one warning per name.
  /// Value of the named axis; a button name reads 1 while held.
  float axis(std::string_view name) const;
  /// Held this frame.
  bool button(std::string_view name) const;
  /// Went down this frame.
  bool buttonDown(std::string_view name) const;
  /// Went up this frame.
  bool buttonUp(std::string_view name) const;
  /// The device whose bindings axisFrom counts.
  enum class AxisDevice { Mouse, Gamepad };
  /// The named axis counting only the axis bindings of one device (mouse motion and wheel, or
  /// the gamepad's sticks and triggers); a forced value counts as the mouse's.
  float axisFrom(std::string_view name, AxisDevice device) const;
  /// True when the name is defined (or forced); never warns.
  bool known(std::string_view name) const;

  // Mouse.
  /// Pointer position in screen pixels.
  Vec2 mousePosition() const { return current_.mousePosition; }
  /// Pointer motion this frame in pixels (+y up); keeps coming while the pointer is locked.
  Vec2 mouseDelta() const { return current_.mouseDelta; }
  /// Wheel notches this frame.
  float scroll() const { return current_.scroll; }

  // Touches (including the mouse when it acts as touch).
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Touch by index, 0 <= i < touchCount().
  const Touch& touch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
  const std::vector<Touch>& touches() const { return touches_; }

  // Gamepad.
  bool padButton(PadButton b) const { return current_.padButton(b); }
  bool padButtonDown(PadButton b) const { return current_.padButton(b) && !previous_.padButton(b); }
  /// The first gamepad button that went down this frame; PadButton::Count if none.
  PadButton anyPadButtonDown() const;
  /// The first trigger pressed past the button threshold this frame; PadAxis::Count if none.
  PadAxis anyTriggerDown() const;
  /// Axis value with the dead zone applied.
  float padAxis(PadAxis a) const;
  /// A gamepad is connected (the platform layer says so; tests may too). Not part of the
  /// recorded input.
  bool padConnected() const { return padConnected_; }
  void setPadConnected(bool on) { padConnected_ = on; }

  // Screen.
  /// Drawable size in pixels.
  Vec2 screenSize() const { return current_.screenSize; }
  /// True in the frame the screen size changed.
  bool screenResized() const { return current_.screenSize != previous_.screenSize; }

  // Cursor.
  void setCursorMode(CursorMode m) { cursorMode_ = m; }
  CursorMode cursorMode() const { return cursorMode_; }
  void setCursorVisible(bool on) { cursorVisible_ = on; }
  bool cursorVisible() const { return cursorVisible_; }
  /// Relative pointer motion is wanted: locked, or confined and hidden (a hidden confined
  /// pointer would stop turning the view at the window edge).
  bool wantsRelativeMouse() const;

  // Mouse as touch (plays the touch controls on a desktop).
  /// The primary mouse button drives a finger; holding secondFingerKey while releasing it
  /// keeps that finger down until the key is released, so a second finger can be added.
  void setMouseAsTouch(bool on);
  bool mouseAsTouch() const { return mouseAsTouch_; }
  Key secondFingerKey = Key::LeftAlt;

  // Device events and injection; they apply from the next beginFrame() on.
  void setKey(Key k, bool down);
  void setPadButton(PadButton b, bool down);
  /// Raw value (sticks -1..1, +y up; triggers 0..1).
  void setPadAxis(PadAxis a, float value);
  void setMousePosition(Vec2 p) { pending_.mousePosition = p; }
  void addMouseDelta(Vec2 d) { pending_.mouseDelta += d; }
  void addScroll(float notches) { pending_.scroll += notches; }
  /// A finger touches down (id as given; see freeTouchId()).
  void touchDown(int id, Vec2 position);
  void touchMove(int id, Vec2 position);
  void touchUp(int id);
  /// Lowest id not used by a finger that is down.
  int freeTouchId() const;
  /// Forces a named axis to `value` until cleared.
  void setAxis(std::string name, float value) { pending_.overrides[std::move(name)] = value; }
  /// Forces a named button held or released until cleared.
  void setButton(std::string name, bool held) { pending_.overrides[std::move(name)] = held ? 1.0f : 0.0f; }
  void clearOverride(std::string_view name);
  void clearOverrides() { pending_.overrides.clear(); }
  void setScreenSize(Vec2 size) { pending_.screenSize = size; }
  /// The window lost focus or was minimised, or the phone sent the game to the background, in
  /// this frame (the game pauses and saves). Not part of the recorded input.
  bool wentToBackground() const { return background_; }
  /// Called by the platform layer when that happens; cleared at the next frame's polling.
  void notifyBackground() { background_ = true; }
  void clearBackground() { background_ = false; }
  /// Releases every key, button and finger (focus lost); overrides stay.
  void releaseAll();
  /// Replaces the next frame's state as a whole (replays); mouse-as-touch is not applied to it.
  void setNextState(const InputState& s);
  /// The state being gathered for the next frame.
  const InputState& pending() const { return pending_; }

  // Frame.
  /// Makes the gathered state the current frame; `frameDelta` is stored with it.
  void beginFrame(float frameDelta = 0);
  const InputState& state() const { return current_; }
  const InputState& previousState() const { return previous_; }
  /// Back to the defaults: nothing held, no overrides (forced values and the player's bindings),
  /// default screen and cursor, no warnings given.
  void reset();

 private:
  float namedAxis(std::string_view name, const InputState& s, bool warn) const;
  bool namedButton(std::string_view name, const InputState& s, bool warn) const;
  Key keyNamed(std::string_view name) const;
  void warnUnknown(std::string_view what, std::string_view name) const;
  void deriveTouches();

  InputState pending_, current_, previous_;
  std::vector<Touch> touches_;
  std::bitset<kKeyCount> keysPressedSinceFrame_, keysReleaseNext_;
  std::bitset<kPadButtonCount> padPressedSinceFrame_, padReleaseNext_;
  std::vector<int> touchesBegunSinceFrame_, touchesEndNext_;
  MouseTouchEmulator emulator_;
  bool replacedNext_ = false;
  bool mouseAsTouch_ = false;
  bool background_ = false;
  bool padConnected_ = false;
  CursorMode cursorMode_ = CursorMode::Free;
  bool cursorVisible_ = true;
  mutable std::set<std::string, std::less<>> warned_;
};

/// The process-wide input.
Input& input();

}  // namespace eng
