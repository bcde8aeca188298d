#pragma once
// Named clips played directly on one object (weapon recoil, reload, bob and swings, doors):
// play, cross-fade, queue, stop, per-clip speed. The clips animate the object itself ("" target)
// and named children, as offsets from their rest pose. AnimationSystem updates it every frame
// after the animators; once nothing plays, the objects keep their last pose.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedRegistry.h"
#include "engine/anim/Clip.h"
#include "engine/anim/PoseBinding.h"
#include "engine/scene/Component.h"

namespace eng {

class ClipPlayer : public Component {
 public:
  /// Clips this player may play, by library name; empty = any clip of the library.
  std::vector<std::string> clips;
  /// Played whenever the player becomes active and enabled with nothing playing, if playAutomatically.
  std::string clip;
  bool playAutomatically = true;

  void fields(FieldVisitor& v) override;
  void onEnabled() override;
  void onDisabled() override;

  /// Plays `name` at full weight at once, stopping the others (a clip already playing keeps its
  /// time). False for an unknown clip.
  bool play(std::string_view name);
  /// Fades `name` in and every other clip out over `fade` seconds.
  bool crossFade(std::string_view name, float fade = 0.3f);
  /// Plays `name` once every clip now playing has finished.
  bool playQueued(std::string_view name);
  /// Cross-fades to `name` when the clips now playing are `fade` seconds from their end.
  bool crossFadeQueued(std::string_view name, float fade = 0.3f);
  /// Restarts `name` from its beginning if it plays.
  void rewind(std::string_view name);
  void stop();
  void stop(std::string_view name);

  bool isPlaying(std::string_view name) const;
  /// True while any clip plays.
  bool isPlaying() const;
  /// Seconds of one play at speed 1 (0 for an unknown clip).
  float length(std::string_view name) const;
  void setSpeed(std::string_view name, float speed);
  float speed(std::string_view name) const;
  /// Playback time of `name` in seconds (0 when it does not play).
  float time(std::string_view name) const;
  /// True when the player can play `name`.
  bool has(std::string_view name) const;

  /// Advances every playing clip by `dt` seconds and writes the pose (AnimationSystem calls it).
  void update(float dt);

 private:
  struct ClipState {
    std::shared_ptr<const Clip> clip;
    float time = 0;
    float prevTime = 0;
    float speed = 1;
    float weight = 0;
    float target = 0;
    float fadeRate = 0;  // weight change per second
    bool playing = false;
    bool fresh = true;  // its start counts for events
  };
  struct Queued {
    std::string name;
    float fade;
  };

  ClipState* state(std::string_view name, bool create);
  const ClipState* find(std::string_view name) const;
  void start(ClipState& s, float fade);
  void runQueue();
  void fireEvents(ClipState& s);

  std::vector<ClipState> states_;
  std::deque<Queued> queue_;
  std::vector<std::string> warned_;
  PoseBinding binding_;
  PoseOffsets pose_;
  detail::AnimatedEntry liveEntry_;
};

}  // namespace eng
