/*
 * Gathers input events in pending_ and turns them into frames that game code can query. beginFrame
 * moves the old frame to previous_, copies pending_ into current_ and derives the touch phases;
 * the down and up queries then compare those two frames. Since pending_ is copied and not emptied,
 * held keys and fingers carry over until an event releases them. Named queries look first for a
 * forced value in the frame's overrides and only then walk the bindings. The sets ending in
 * SinceFrame_ and Next_ exist to stretch short taps to one full frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"

namespace eng {

namespace {
bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// One button of a key or pad set going down or up before the next frame. A press that is released
// again before that frame is kept for one frame (releaseNext), so a quick tap is still seen held.
template <std::size_t N>
void latch(const std::bitset<N>& current, std::bitset<N>& pending, std::bitset<N>& pressedSinceFrame,
           std::bitset<N>& releaseNext, int i, bool down) {
  if (down) {
    // Only a press that no frame has shown yet is marked. A key already held in the current frame
    // has been seen, so its release can clear pending at once.
    if (!current.test(i) && !pending.test(i)) pressedSinceFrame.set(i);
    pending.set(i);
    // Pressing again before the frame cancels the queued release, so the key stays held
    // afterwards.
    releaseNext.reset(i);
  } else if (pressedSinceFrame.test(i)) {
    releaseNext.set(i);
  } else {
    pending.reset(i);
  }
}
}  // namespace

Key Input::keyNamed(std::string_view name) const {
  const Key k = keyFromName(name);
  if (k == Key::None) warnUnknown("key", name);
  return k;
}

bool Input::key(std::string_view keyName) const { return key(keyNamed(keyName)); }
bool Input::keyDown(std::string_view keyName) const { return keyDown(keyNamed(keyName)); }
bool Input::keyUp(std::string_view keyName) const { return keyUp(keyNamed(keyName)); }

// When several went down in the same frame, the lowest code wins.
Key Input::anyKeyDown() const {
  for (int i = 1; i < kKeyCount; ++i)
    if (keyDown(static_cast<Key>(i))) return static_cast<Key>(i);
  return Key::None;
}

PadButton Input::anyPadButtonDown() const {
  for (int i = 0; i < kPadButtonCount; ++i)
    if (padButtonDown(static_cast<PadButton>(i))) return static_cast<PadButton>(i);
  return PadButton::Count;
}

PadAxis Input::anyTriggerDown() const {
  // Both frames are compared with the threshold, so a trigger that stays pressed is reported once,
  // in the frame it crosses.
  for (PadAxis a : {PadAxis::TriggerLeft, PadAxis::TriggerRight})
    if (current_.padAxis(a) >= kButtonAxisThreshold && previous_.padAxis(a) < kButtonAxisThreshold) return a;
  return PadAxis::Count;
}

void Input::warnUnknown(std::string_view what, std::string_view name) const {
  if (warned_.contains(name)) return;
  warned_.emplace(name);
  log::warnf("Input {} \"{}\" is not defined", what, name);
}

float Input::namedAxis(std::string_view name, const InputState& s, bool warn) const {
  // A forced value replaces the bindings completely, even when it is 0. It is read from the given
  // frame, so forcing a button also produces down and up edges.
  if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second;
  float best = 0;
  const bool known = forEachBinding(name, [&](const InputBinding& b) {
    const float v = b.kind == "axis" ? bindingAxis(b, s) : (bindingHeld(b, s) ? 1.0f : 0.0f);
    // The strongest binding wins and values are not added: key 1 and stick 0.5 give 1. On equal
    // magnitudes the earlier binding stays.
    if (std::fabs(v) > std::fabs(best)) best = v;
  });
  if (!known && warn) warnUnknown("axis", name);
  return best;
}

bool Input::namedButton(std::string_view name, const InputState& s, bool warn) const {
  if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second != 0;
  bool held = false;
  const bool known = forEachBinding(name, [&](const InputBinding& b) { held = held || bindingHeld(b, s); });
  if (!known && warn) warnUnknown("button", name);
  return held;
}

float Input::axis(std::string_view name) const { return namedAxis(name, current_, true); }
bool Input::button(std::string_view name) const { return namedButton(name, current_, true); }
bool Input::buttonDown(std::string_view name) const {
  // The previous frame is queried without a warning because the current one has already given it.
  return namedButton(name, current_, true) && !namedButton(name, previous_, false);
}
bool Input::buttonUp(std::string_view name) const {
  return !namedButton(name, current_, true) && namedButton(name, previous_, false);
}
bool Input::known(std::string_view name) const {
  return current_.overrides.contains(name) || forEachBinding(name, [](const InputBinding&) {});
}

float Input::axisFrom(std::string_view name, AxisDevice device) const {
  // A forced value has no device. Giving it to the mouse alone keeps a caller that adds both
  // devices from counting it twice.
  if (auto it = current_.overrides.find(name); it != current_.overrides.end())
    return device == AxisDevice::Mouse ? it->second : 0.0f;
  float best = 0;
  forEachBinding(name, [&](const InputBinding& b) {
    // Button bindings and axes driven by keys alone belong to neither device and are skipped.
    if (b.kind != "axis" || b.source.empty()) return;
    const bool mouse = b.source.starts_with("mouse") || b.source == "wheel";
    if (mouse != (device == AxisDevice::Mouse)) return;
    const float v = bindingAxis(b, current_);
    if (std::fabs(v) > std::fabs(best)) best = v;
  });
  return best;
}

float Input::padAxis(PadAxis a) const {
  const float v = current_.padAxis(a);
  // Triggers are returned raw: 0.1 stays 0.1 on a trigger but reads 0 on a stick.
  return (a == PadAxis::TriggerLeft || a == PadAxis::TriggerRight) ? v : applyDeadZone(v);
}

bool Input::wantsRelativeMouse() const {
  return cursorMode_ == CursorMode::Locked || (cursorMode_ == CursorMode::Confined && !cursorVisible_);
}

void Input::setMouseAsTouch(bool on) {
  if (mouseAsTouch_ == on) return;
  mouseAsTouch_ = on;
  if (!on) emulator_.release(pending_);
}

void Input::setKey(Key k, bool down) {
  if (k == Key::None || k == Key::Count) return;
  latch(current_.keys, pending_.keys, keysPressedSinceFrame_, keysReleaseNext_, static_cast<int>(k), down);
}

void Input::setPadButton(PadButton b, bool down) {
  // Count is the size of the bitsets, so as an index it would be out of range.
  if (b == PadButton::Count) return;
  latch(current_.padButtons, pending_.padButtons, padPressedSinceFrame_, padReleaseNext_, static_cast<int>(b), down);
}

void Input::setPadAxis(PadAxis a, float value) {
  if (a != PadAxis::Count) pending_.padAxes[static_cast<int>(a)] = value;
}

void Input::touchDown(int id, Vec2 position) {
  // An id that is already down only takes the new position; no second entry is added.
  for (TouchPoint& t : pending_.touches)
    if (t.id == id) {
      t.position = position;
      return;
    }
  pending_.touches.push_back({id, position});
  if (!current_.findTouch(id)) touchesBegunSinceFrame_.push_back(id);
  std::erase(touchesEndNext_, id);
}

void Input::touchMove(int id, Vec2 position) {
  for (TouchPoint& t : pending_.touches)
    if (t.id == id) t.position = position;
}

void Input::touchUp(int id) {
  // A finger that began after the last frame stays in pending_ until beginFrame has shown it once.
  // Removing it here would lose the tap.
  if (contains(touchesBegunSinceFrame_, id)) {
    if (!contains(touchesEndNext_, id)) touchesEndNext_.push_back(id);
    return;
  }
  std::erase_if(pending_.touches, [id](const TouchPoint& t) { return t.id == id; });
}

int Input::freeTouchId() const { return lowestFreeTouchId(pending_); }

void Input::clearOverride(std::string_view name) {
  if (auto it = pending_.overrides.find(name); it != pending_.overrides.end()) pending_.overrides.erase(it);
}

// Forced values, pointer position and screen size are kept.
void Input::releaseAll() {
  pending_.keys.reset();
  pending_.padButtons.reset();
  pending_.padAxes.fill(0);
  pending_.touches.clear();
  keysPressedSinceFrame_.reset();
  keysReleaseNext_.reset();
  padPressedSinceFrame_.reset();
  padReleaseNext_.reset();
  touchesBegunSinceFrame_.clear();
  touchesEndNext_.clear();
  emulator_.reset();
}

void Input::setNextState(const InputState& s) {
  // This must come before the assignment, or it would wipe the new state. It also drops queued
  // releases, which would otherwise strip keys from the replaced state after its frame.
  releaseAll();
  pending_ = s;
  replacedNext_ = true;
}

void Input::beginFrame(float frameDelta) {
  // A replaced state keeps its own frameDelta, and the argument is ignored.
  if (replacedNext_) {
    emulator_.reset();
  } else {
    if (mouseAsTouch_) emulator_.apply(pending_, secondFingerKey);
    pending_.frameDelta = frameDelta;
  }
  // A swap hands the old current state to previous_ and keeps the older one's storage (its map
  // nodes and lists) for the copy: a frame allocates nothing here.
  std::swap(previous_, current_);
  current_ = pending_;
  // Needs both frames in place, so it runs after the swap and the copy.
  deriveTouches();

  // Start gathering the next frame: motion is per frame, taps that ended early end now.
  pending_.mouseDelta = Vec2{0};
  pending_.scroll = 0;
  // Releasing after the copy is what makes a tap visible: a key pressed and released before frame
  // 1 reads held in frame 1 and goes up in frame 2.
  pending_.keys &= ~keysReleaseNext_;
  pending_.padButtons &= ~padReleaseNext_;
  for (int id : touchesEndNext_)
    std::erase_if(pending_.touches, [id](const TouchPoint& t) { return t.id == id; });
  keysPressedSinceFrame_.reset();
  keysReleaseNext_.reset();
  padPressedSinceFrame_.reset();
  padReleaseNext_.reset();
  touchesBegunSinceFrame_.clear();
  touchesEndNext_.clear();
  replacedNext_ = false;
}

void Input::deriveTouches() {
  touches_.clear();
  // Fingers of the previous frame come first and new ones follow. A lifted finger stays in the
  // list for one frame as Ended, at its last position and with zero delta.
  for (const TouchPoint& before : previous_.touches) {
    Touch t;
    t.id = before.id;
    if (const TouchPoint* now = current_.findTouch(before.id)) {
      t.position = now->position;
      t.delta = now->position - before.position;
      // Moving from (100, 50) to (104, 50) gives delta (4, 0) and Moved.
      t.phase = t.delta == Vec2{0} ? TouchPhase::Stationary : TouchPhase::Moved;
    } else {
      t.position = before.position;
      t.phase = TouchPhase::Ended;
    }
    touches_.push_back(t);
  }
  for (const TouchPoint& now : current_.touches)
    if (!previous_.findTouch(now.id)) touches_.push_back({now.id, now.position, Vec2{0}, TouchPhase::Began});
}

void Input::reset() {
  pending_ = current_ = previous_ = InputState{};
  touches_.clear();
  releaseAll();
  replacedNext_ = false;
  mouseAsTouch_ = false;
  secondFingerKey = Key::LeftAlt;
  cursorMode_ = CursorMode::Free;
  cursorVisible_ = true;
  padConnected_ = false;
  warned_.clear();
  // The player's bindings live outside this object, so they need their own call.
  clearBindingOverrides();
}

Input& input() {
  static Input instance;
  return instance;
}

}  // namespace eng
