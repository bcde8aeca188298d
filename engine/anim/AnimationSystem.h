#pragma once
// Runs the animation of the scene: every active, enabled Animator steps its state machine once per
// physics step (after the simulation and the navigation crowd), so transitions, state behaviours,
// clip events and root motion are the same at any frame rate; once per frame, after the frame
// updates, timed calls and routines, each one samples its pose and runs its inverse kinematics, and
// the ClipPlayers play on the frame's time. All in hierarchy order; the members come from the
// scene's list of live ones (AnimatedRegistry.h), not from a walk over every object.
#include <vector>

#include "engine/runtime/System.h"

namespace eng {

class Animator;
class ClipPlayer;
class Scene;

class AnimationSystem : public System {
 public:
  /// Animates `scene` (the current engine's scene when null, looked up each frame).
  explicit AnimationSystem(Scene* scene = nullptr) : scene_(scene) {}
  std::string_view systemName() const override { return "animation"; }
  /// Transitions, state behaviours, clip events and root motion of each animator.
  void physicsStep(float dt) override;
  /// The pose and IK of each animator, then the clip players.
  void animate(float dt) override;

 private:
  Scene* sceneNow() const;
  Scene* scene_;
  std::vector<Animator*> animators_;
  std::vector<ClipPlayer*> players_;
};

}  // namespace eng
