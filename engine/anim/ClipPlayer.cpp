/*
 * Plays named clips on one object by keeping a ClipState per clip used so far and blending those
 * that play. The play and fade calls only change states and the queue; update does the rest in
 * order: advance times and weights, fire events, write the blended pose, retire finished clips,
 * then start queued ones. Stopped states stay in the list with their speed, so a speed set before
 * playing holds. A state shares ownership of its clip, so replacing the clip in the library does
 * not affect it.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/ClipEventDispatch.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace {
// Most event passes reported for one clip in one update (a huge dt on a short loop).
constexpr int kMaxEventLoops = 8;
}  // namespace

void ClipPlayer::fields(FieldVisitor& v) {
  v("clips", clips);
  v("clip", clip);
  v("playAutomatically", playAutomatically);
}

void ClipPlayer::onEnabled() {
  liveEntry_.join(*this);
  if (playAutomatically && !clip.empty() && !isPlaying()) play(clip);
}

void ClipPlayer::onDisabled() { liveEntry_.leave(); }

bool ClipPlayer::has(std::string_view name) const {
  if (!clips.empty() && std::find(clips.begin(), clips.end(), name) == clips.end()) return false;
  return ClipLibrary::get().find(name) != nullptr;
}

const ClipPlayer::ClipState* ClipPlayer::find(std::string_view name) const {
  for (const ClipState& s : states_)
    if (s.clip->name == name) return &s;
  return nullptr;
}

ClipPlayer::ClipState* ClipPlayer::state(std::string_view name, bool create) {
  if (auto* s = const_cast<ClipState*>(find(name))) return s;
  if (!create) return nullptr;
  if (!has(name)) {
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
      warned_.emplace_back(name);
      log::warn(fmt::format("\"{}\": the clip player has no clip \"{}\"", object().name, name));
    }
    return nullptr;
  }
  ClipState s;
  s.clip = ClipLibrary::get().find(name);
  states_.push_back(std::move(s));
  return &states_.back();
}

void ClipPlayer::start(ClipState& s, float fade) {
  // A clip already playing keeps its time and weight, so fading back to a clip that is fading out
  // continues from its current weight instead of starting at 0.
  if (!s.playing) {
    s.time = s.prevTime = 0;
    s.fresh = true;
    s.weight = fade > 0 ? 0.0f : 1.0f;
  }
  s.playing = true;
  s.target = 1;
  // A fade of 0.25 s moves the weight by 4 per second; 0 means no fading.
  s.fadeRate = fade > 0 ? 1 / fade : 0;
  if (fade <= 0) s.weight = 1;
}

bool ClipPlayer::play(std::string_view name) {
  ClipState* s = state(name, true);
  if (!s) return false;
  for (ClipState& o : states_)
    if (&o != s) o.playing = false, o.weight = 0;
  start(*s, 0);
  return true;
}

bool ClipPlayer::crossFade(std::string_view name, float fade) {
  if (fade <= 0) return play(name);
  ClipState* s = state(name, true);
  if (!s) return false;
  for (ClipState& o : states_)
    if (&o != s && o.playing) o.target = 0, o.fadeRate = 1 / fade;
  start(*s, fade);
  return true;
}

bool ClipPlayer::playQueued(std::string_view name) {
  if (!has(name)) return state(name, true) != nullptr;  // logs the unknown name
  if (!isPlaying()) return play(name);
  queue_.push_back({std::string(name), 0});
  return true;
}

bool ClipPlayer::crossFadeQueued(std::string_view name, float fade) {
  if (!has(name)) return state(name, true) != nullptr;
  if (!isPlaying()) return crossFade(name, fade);
  queue_.push_back({std::string(name), std::max(0.0f, fade)});
  return true;
}

void ClipPlayer::rewind(std::string_view name) {
  if (ClipState* s = state(name, false); s && s->playing) s->time = s->prevTime = 0, s->fresh = true;
}

void ClipPlayer::stop() {
  for (ClipState& s : states_) s.playing = false, s.weight = 0;
  // Without this, the next update would find nothing playing and start the first queued clip.
  queue_.clear();
}

void ClipPlayer::stop(std::string_view name) {
  if (ClipState* s = state(name, false)) s->playing = false, s->weight = 0;
}

bool ClipPlayer::isPlaying(std::string_view name) const {
  const ClipState* s = find(name);
  return s && s->playing;
}

bool ClipPlayer::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const ClipState& s) { return s.playing; });
}

float ClipPlayer::length(std::string_view name) const {
  if (!has(name)) return 0;
  return ClipLibrary::get().find(name)->length;
}

void ClipPlayer::setSpeed(std::string_view name, float speed) {
  if (ClipState* s = state(name, true)) s->speed = speed;
}

float ClipPlayer::speed(std::string_view name) const {
  const ClipState* s = find(name);
  return s ? s->speed : 1.0f;
}

float ClipPlayer::time(std::string_view name) const {
  const ClipState* s = find(name);
  return s && s->playing ? s->time : 0.0f;
}

void ClipPlayer::fireEvents(ClipState& s) {
  const Clip& c = *s.clip;
  // Each pass of an event in this update, in time order (a long update can pass several loops).
  std::vector<std::pair<float, const ClipEvent*>> passed;
  for (const ClipEvent& e : c.events) {
    if (!c.loop) {
      // An event exactly at the previous time already fired in the last update, so only a fresh
      // start includes that end.
      if ((s.fresh ? s.prevTime <= e.time : s.prevTime < e.time) && e.time <= s.time) passed.emplace_back(e.time, &e);
      continue;
    }
    // Pass k of the event lies at e.time + k * length. With length 1, an event at 0.25 and time
    // going from 0.9 to 2.3, lo is 0.65 and hi is 2.05, so passes 1 and 2 fire, at 1.25 and 2.25.
    const float lo = (s.prevTime - e.time) / c.length, hi = (s.time - e.time) / c.length;
    int first = s.fresh ? static_cast<int>(std::ceil(lo)) : static_cast<int>(std::floor(lo)) + 1;
    first = std::max(first, 0);
    // A longer jump keeps its earliest passes and drops the rest.
    const int last = std::min(static_cast<int>(std::floor(hi)), first + kMaxEventLoops - 1);
    for (int k = first; k <= last; ++k) passed.emplace_back(e.time + static_cast<float>(k) * c.length, &e);
  }
  std::stable_sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [when, e] : passed) ClipEventDispatch::send(object(), c, *e);
}

void ClipPlayer::runQueue() {
  while (!queue_.empty()) {
    const Queued& q = queue_.front();
    bool blocked = false;
    for (const ClipState& s : states_) {
      if (!s.playing) continue;
      // Seconds left at the clip's speed: length 1, time 0.4 and speed 2 leave 0.3. A loop has no
      // end of its own, so it holds the queue until it is stopped or faded out. The lower limit
      // keeps speed 0 from dividing by zero.
      const float left = s.clip->loop ? INFINITY : (s.clip->length - s.time) / std::max(s.speed, 1e-6f);
      if (left > q.fade) blocked = true;
    }
    if (blocked) return;
    // Copied because pop_front destroys the element q refers to.
    const Queued next = q;
    queue_.pop_front();
    if (next.fade > 0) crossFade(next.name, next.fade);
    else play(next.name);
  }
}

void ClipPlayer::update(float dt) {
  if (binding_.root() != &object()) binding_.bind(object());
  if (!isPlaying()) {
    runQueue();
    return;
  }
  float total = 0;
  for (ClipState& s : states_) {
    if (!s.playing) continue;
    s.prevTime = s.time;
    s.time += dt * s.speed;
    if (s.fadeRate > 0) s.weight = mathx::moveTowards(s.weight, s.target, s.fadeRate * dt);
    // Comes after the weight step, so a clip fading in from 0 can fire an event at its very start
    // in its first update.
    if (s.weight > 0) fireEvents(s);
    s.fresh = false;
    total += s.weight;
  }

  binding_.begin();
  // Weights are scaled down only when they add up to more than 1: 0.5 and 0.75 become 0.4 and 0.6,
  // while a lone 0.3 stays 0.3.
  for (const ClipState& s : states_)
    if (s.playing && s.weight > 0) binding_.add(*s.clip, s.clip->localTime(s.time), s.weight / std::max(total, 1.0f));
  binding_.finish(pose_);
  binding_.apply(pose_, binding_.touched());

  // Done after the pose is written, so a one-shot that runs past its end still shows its last
  // frame, as localTime clamps to the length.
  for (ClipState& s : states_) {
    if (!s.playing) continue;
    const bool finished = !s.clip->loop && s.time >= s.clip->length;
    const bool fadedOut = s.target <= 0 && s.weight <= 0;
    if (finished || fadedOut) s.playing = false, s.weight = 0;
  }
  runQueue();
}

}  // namespace eng
