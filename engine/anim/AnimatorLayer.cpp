/*
 * Runs one layer's state machine and turns its playing states into weighted clips, events and root
 * motion. update advances the current state, and the next one during a blend, then lets choose
 * pick at most one transition for take to start. collect and rootMotion read the times and blend
 * progress that update left behind. Several methods share scratch_ as working space, so its
 * contents must be used before another call refills it.
 */
#include "engine/anim/AnimatorLayer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Transitions finish when their elapsed time is within this of their duration (float sums).
constexpr float kDurationEpsilon = 1e-5f;
// Most event passes reported for one clip in one update (a huge dt on a short loop).
constexpr int kMaxEventLoops = 8;

// An exit time below 1 is met each time a loop passes it; one of 1 or more once reached.
bool exitReached(float prev, float now, float exitTime) {
  if (exitTime <= 0) return true;
  if (exitTime >= 1) return now >= exitTime;
  // Subtracting the exit time makes each pass cross a whole number. For 0.75, moving from 1.7 to
  // 1.8 gives floors 0 and 1, so the exit is met; moving from 1.8 to 1.9 gives 1 and 1, so it is
  // not met twice.
  return std::floor(now - exitTime) > std::floor(prev - exitTime);
}
}  // namespace

// Keeps a pointer to def, which must outlive the layer. behaviours_ runs parallel to def.states,
// so a state index picks its behaviours.
AnimatorLayer::AnimatorLayer(const LayerDef& def, int index) : weight(def.weight), def_(&def), index_(index) {
  behaviours_.resize(def.states.size());
  for (std::size_t s = 0; s < def.states.size(); ++s)
    for (const auto& make : def.states[s].behaviours) behaviours_[s].push_back(make());
}

void AnimatorLayer::request(int state, float normalizedTime, float fade) { request_ = Request{state, normalizedTime, fade}; }

void AnimatorLayer::flatten(const Motion& m, const AnimatorParameters& p, float w, bool mirror,
                            std::vector<Weighted>& out) const {
  if (w <= 0) return;
  if (m.clip) {
    out.push_back({mirror ? m.mirroredClip.get() : m.clip.get(), w});
    return;
  }
  if (m.children.empty()) return;
  const float v = p.number(m.blendParameter);
  const auto& c = m.children;
  const auto& t = m.thresholds;
  if (v <= t.front()) return flatten(c.front(), p, w, mirror, out);
  if (v >= t.back()) return flatten(c.back(), p, w, mirror, out);
  // Splits the weight linearly within the first interval whose upper threshold reaches v. With
  // thresholds 0, 2 and 6 and v = 3, f is 0.25, so child 1 gets 0.75 of w and child 2 gets 0.25.
  for (std::size_t i = 0; i + 1 < c.size(); ++i) {
    if (v > t[i + 1]) continue;
    const float span = t[i + 1] - t[i];
    const float f = span > 0 ? (v - t[i]) / span : 1;
    flatten(c[i], p, w * (1 - f), mirror, out);
    flatten(c[i + 1], p, w * f, mirror, out);
    return;
  }
}

void AnimatorLayer::clipsOf(const Playing& ps, const AnimatorParameters& p, std::vector<Weighted>& out) const {
  const StateDef& s = def_->states[static_cast<std::size_t>(ps.state)];
  // The parameter inverts the state's own mirror setting: with both true, the plain clips play.
  flatten(s.motion, p, 1, s.mirror != p.flag(s.mirrorParameter), out);
}

// Weighted mean of the clip lengths: 1 s at 0.25 and 2 s at 0.75 give 1.75 s. The result is above
// zero, so advance can divide by it.
float AnimatorLayer::lengthOf(const Playing& ps, const AnimatorParameters& p) const {
  scratch_.clear();
  clipsOf(ps, p, scratch_);
  float len = 0, w = 0;
  for (const Weighted& c : scratch_) len += c.clip->length * c.weight, w += c.weight;
  return w > 0 && len > 0 ? len / w : 1.0f;  // a state that plays nothing lasts one second
}

float AnimatorLayer::speedOf(const Playing& ps, const AnimatorParameters& p) const {
  const StateDef& s = def_->states[static_cast<std::size_t>(ps.state)];
  // Without a speed parameter the factor must be 1; number(-1) would give 0 and freeze the state.
  return s.speed * (s.speedParameter >= 0 ? p.number(s.speedParameter) : 1.0f);
}

AnimatorStateInfo AnimatorLayer::info(const Playing& ps, const AnimatorParameters& p) const {
  AnimatorStateInfo i;
  i.layer = index_;
  if (ps.state < 0) return i;
  const StateDef& s = def_->states[static_cast<std::size_t>(ps.state)];
  i.name = s.name;
  i.tag = s.tag;
  i.normalizedTime = ps.time;
  i.length = lengthOf(ps, p);
  i.speed = speedOf(ps, p);
  scratch_.clear();
  clipsOf(ps, p, scratch_);
  i.loop = !scratch_.empty() && std::max_element(scratch_.begin(), scratch_.end(), [](auto& a, auto& b) {
                                  return a.weight < b.weight;
                                })->clip->loop;
  return i;
}

AnimatorStateInfo AnimatorLayer::current(const AnimatorParameters& p) const { return info(current_, p); }

AnimatorStateInfo AnimatorLayer::next(const AnimatorParameters& p) const {
  return transitioning_ ? info(next_, p) : AnimatorStateInfo{{}, {}, index_};
}

void AnimatorLayer::enter(Playing& ps, Animator& a, const AnimatorParameters& p) {
  ps.entered = true;
  ps.fresh = true;
  const AnimatorStateInfo i = info(ps, p);
  for (auto& b : behaviours_[static_cast<std::size_t>(ps.state)]) b->onStateEnter(a, i);
}

void AnimatorLayer::exit(Playing& ps, Animator& a, const AnimatorParameters& p) {
  const AnimatorStateInfo i = info(ps, p);
  for (auto& b : behaviours_[static_cast<std::size_t>(ps.state)]) b->onStateExit(a, i);
}

void AnimatorLayer::collectEvents(const Playing& ps, const AnimatorParameters& p) {
  scratch_.clear();
  clipsOf(ps, p, scratch_);
  if (scratch_.empty()) return;
  // Only the heaviest clip of a blend reports events, the first one on a tie.
  const Clip* clip = std::max_element(scratch_.begin(), scratch_.end(), [](auto& a, auto& b) {
                       return a.weight < b.weight;
                     })->clip;
  // Each pass of an event in this update, in time order (a long update can pass several loops).
  std::vector<std::pair<float, const ClipEvent*>> passed;
  for (const ClipEvent& e : clip->events) {
    const float at = e.time / clip->length;
    if (!clip->loop) {
      // The start of the interval is left out because the previous update covered it, except right
      // after entering.
      if ((ps.fresh ? ps.prevTime <= at : ps.prevTime < at) && at <= ps.time) passed.emplace_back(at, &e);
      continue;
    }
    const float lo = ps.prevTime - at, hi = ps.time - at;
    // k numbers the loops. An event at 0.5 with time going from 0.4 to 2.6 gives lo = -0.1 and hi
    // = 2.1, so k runs from 0 to 2 and the event is passed at 0.5, 1.5 and 2.5. A fresh state uses
    // ceil so that an event exactly at its start counts.
    int first = ps.fresh ? static_cast<int>(std::ceil(lo)) : static_cast<int>(std::floor(lo)) + 1;
    first = std::max(first, 0);
    const int last = std::min(static_cast<int>(std::floor(hi)), first + kMaxEventLoops - 1);
    for (int k = first; k <= last; ++k) passed.emplace_back(at + static_cast<float>(k), &e);
  }
  std::stable_sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [when, e] : passed) events_.emplace_back(clip, e);
}

void AnimatorLayer::advance(Playing& ps, float dt, const AnimatorParameters& p) {
  ps.prevTime = ps.time;
  // Time counts plays, not seconds: 0.1 s at speed 2 on a 4 s state adds 0.05.
  ps.time += dt * speedOf(ps, p) / lengthOf(ps, p);
  collectEvents(ps, p);
  ps.fresh = false;
}

// Any-state transitions are tried before the state's own, and the first that qualifies wins. Exit
// times are measured on current_ even during a blend.
const Transition* AnimatorLayer::choose(const AnimatorParameters& p) const {
  const StateDef& cur = def_->states[static_cast<std::size_t>(current_.state)];
  const bool anyBlocked =
      cur.ignoreAnyState || (transitioning_ && def_->states[static_cast<std::size_t>(next_.state)].ignoreAnyState);
  // During a blend the destination counts as the state playing, so an any-state transition whose
  // conditions still hold does not restart it each update.
  const int playing = transitioning_ ? next_.state : current_.state;
  if (!anyBlocked)
    for (const Transition& t : def_->anyState) {
      if (t.to == playing && !t.canTransitionToSelf) continue;
      if (t.hasExitTime && !exitReached(current_.prevTime, current_.time, t.exitTime)) continue;
      if (p.holds(t.conditions)) return &t;
    }
  if (transitioning_) return nullptr;  // only any-state transitions interrupt a blend
  for (const Transition& t : cur.transitions) {
    if (t.hasExitTime && !exitReached(current_.prevTime, current_.time, t.exitTime)) continue;
    if (p.holds(t.conditions)) return &t;
  }
  return nullptr;
}

void AnimatorLayer::take(const Transition& t, Animator& a, AnimatorParameters& p) {
  p.consumeTriggers(t.conditions);
  // A cut also ends a running blend, so both of its states get their exit call before the new one
  // enters.
  if (t.duration <= 0) {
    exit(current_, a, p);
    if (transitioning_) exit(next_, a, p);
    transitioning_ = false;
    current_ = Playing{t.to, t.offset, t.offset};
    enter(current_, a, p);
    return;
  }
  if (transitioning_) {
    exit(current_, a, p);  // interrupted: the state fading out leaves now
    current_ = next_;
  }
  next_ = Playing{t.to, t.offset, t.offset};
  transitioning_ = true;
  transitionElapsed_ = 0;
  transitionDuration_ = t.duration;
  enter(next_, a, p);
}

void AnimatorLayer::update(float dt, Animator& a, AnimatorParameters& p) {
  events_.clear();
  current_.entered = next_.entered = false;

  if (!started_) {
    started_ = true;
    const bool requested = request_.has_value();
    // A request made before the first update replaces the default state; its fade is ignored
    // because there is nothing to blend from.
    current_ = Playing{requested ? request_->state : def_->defaultState, requested ? request_->time : 0,
                       requested ? request_->time : 0};
    request_.reset();
    enter(current_, a, p);
  }
  if (request_) {
    // Copied and cleared first, so a request made by a behaviour during take is kept for the next
    // update.
    const Request r = *request_;
    request_.reset();
    take(Transition{r.state, {}, false, 0, r.fade, r.time, true}, a, p);
  }

  advance(current_, dt, p);
  if (transitioning_) {
    advance(next_, dt, p);
    transitionElapsed_ += dt;
    if (transitionElapsed_ >= transitionDuration_ - kDurationEpsilon) {
      exit(current_, a, p);
      current_ = next_;
      transitioning_ = false;
    }
  }

  // Comes after a finished blend is settled, so the new current state's own transitions can be
  // taken in the same update.
  if (const Transition* t = choose(p)) take(*t, a, p);

  if (!current_.entered) {
    const AnimatorStateInfo i = info(current_, p);
    for (auto& b : behaviours_[static_cast<std::size_t>(current_.state)]) b->onStateUpdate(a, i);
  }
  if (transitioning_ && !next_.entered) {
    const AnimatorStateInfo i = info(next_, p);
    for (auto& b : behaviours_[static_cast<std::size_t>(next_.state)]) b->onStateUpdate(a, i);
  }
}

float AnimatorLayer::collect(const AnimatorParameters& p, std::vector<LayerClip>& out) const {
  // The divisor is above zero because take starts a blend only for a positive duration. At 0.1 s
  // of 0.4 s, blend is 0.25, so current_ weighs 0.75 and next_ 0.25.
  const float blend = transitioning_ ? std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f) : 0.0f;
  float empty = 0;
  const auto add = [&](const Playing& ps, float w) {
    if (w <= 0 || ps.state < 0) return;
    std::vector<Weighted>& clips = scratch_;
    clips.clear();
    clipsOf(ps, p, clips);
    if (clips.empty()) empty += w;
    for (const Weighted& c : clips) out.push_back({c.clip, c.clip->localTime(ps.time * c.clip->length), c.weight * w});
  };
  add(current_, 1 - blend);
  if (transitioning_) add(next_, blend);
  return empty;
}

// Adds to velocity and turn, so the caller sets their starting values.
void AnimatorLayer::rootMotion(const AnimatorParameters& p, Vec3& velocity, float& turn) const {
  const float blend = transitioning_ ? std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f) : 0.0f;
  const auto add = [&](const Playing& ps, float w) {
    if (w <= 0 || ps.state < 0) return;
    std::vector<Weighted>& clips = scratch_;
    clips.clear();
    clipsOf(ps, p, clips);
    const float speed = speedOf(ps, p);
    // A one-shot moves the root only for the part of this update before its end.
    float active = 1;
    // Going from 0.9 to 1.1 leaves half of the update before the end, so active is 0.5; once
    // prevTime is 1 or more it is 0.
    if (ps.time >= 1) active = ps.time > ps.prevTime ? std::clamp((1 - ps.prevTime) / (ps.time - ps.prevTime), 0.0f, 1.0f) : 0.0f;
    for (const Weighted& c : clips) {
      const float share = c.weight * w * speed * (c.clip->loop ? 1 : active);
      velocity += c.clip->rootVelocity * share;
      turn += c.clip->rootTurn * share;
    }
  };
  add(current_, 1 - blend);
  if (transitioning_) add(next_, blend);
}

}  // namespace eng
