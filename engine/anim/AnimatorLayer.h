#pragma once
// The state machine of one controller layer on one animator: the playing state, the transition
// in progress, the state behaviours, and what the layer contributes to the pose.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateBehaviour.h"

namespace eng {

class Animator;

/// A clip to sample with its weight within the layer and its clip-local time.
struct LayerClip {
  const Clip* clip = nullptr;
  float localTime = 0;
  float weight = 0;
};

class AnimatorLayer {
 public:
  AnimatorLayer(const LayerDef& def, int index);

  /// Switches to `state` at the next update (fade 0), or blends to it over `fade` seconds.
  void request(int state, float normalizedTime, float fade);
  /// One animation update of `dt` seconds: starts the default state on the first call, applies a
  /// requested state, advances time, finishes and takes transitions, calls state behaviours.
  void update(float dt, Animator& animator, AnimatorParameters& params);

  /// Clips to sample now; returns the weight of empty states (the part of the layer that plays
  /// nothing).
  float collect(const AnimatorParameters& params, std::vector<LayerClip>& out) const;
  /// Root motion of the layer now: local velocity (m/s) and turn (deg/s), speeds included.
  void rootMotion(const AnimatorParameters& params, Vec3& velocity, float& turn) const;
  /// Clip events passed during the last update.
  const std::vector<std::pair<const Clip*, const ClipEvent*>>& events() const { return events_; }

  AnimatorStateInfo current(const AnimatorParameters& params) const;
  AnimatorStateInfo next(const AnimatorParameters& params) const;
  bool inTransition() const { return transitioning_; }
  const LayerDef& def() const { return *def_; }
  int index() const { return index_; }
  float weight = 1;

 private:
  struct Playing {
    int state = -1;
    float time = 0;      // normalized
    float prevTime = 0;  // normalized, before this update's advance
    bool entered = false;  // entered during this update
    bool fresh = true;     // not advanced yet since entering (its start counts for events)
  };
  struct Request {
    int state;
    float time;
    float fade;
  };
  struct Weighted {
    const Clip* clip;
    float weight;
  };

  void flatten(const Motion& m, const AnimatorParameters& p, float w, bool mirror, std::vector<Weighted>& out) const;
  void clipsOf(const Playing& ps, const AnimatorParameters& p, std::vector<Weighted>& out) const;
  float lengthOf(const Playing& ps, const AnimatorParameters& p) const;
  float speedOf(const Playing& ps, const AnimatorParameters& p) const;
  AnimatorStateInfo info(const Playing& ps, const AnimatorParameters& p) const;
  void advance(Playing& ps, float dt, const AnimatorParameters& p);
  void enter(Playing& ps, Animator& a, const AnimatorParameters& p);
  void exit(Playing& ps, Animator& a, const AnimatorParameters& p);
  const Transition* choose(const AnimatorParameters& p) const;
  void take(const Transition& t, Animator& a, AnimatorParameters& p);
  void collectEvents(const Playing& ps, const AnimatorParameters& p);

  const LayerDef* def_;
  int index_;
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;  // per state
  Playing current_, next_;
  bool started_ = false;
  bool transitioning_ = false;
  float transitionElapsed_ = 0, transitionDuration_ = 0;
  std::optional<Request> request_;
  std::vector<std::pair<const Clip*, const ClipEvent*>> events_;
  mutable std::vector<Weighted> scratch_;
};

}  // namespace eng
