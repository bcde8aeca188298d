#pragma once
// Runs the animation moment of the frame: every active, enabled Animator and ClipPlayer of the
// scene, in hierarchy order, after the frame updates, timed calls and routines. The members come
// from the scene's list of live ones (AnimatedRegistry.h), not from a walk over every object.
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
  /// Transitions, state behaviours, pose, root motion and IK of each animator, then the clip players.
  void animate(float dt) override;

 private:
  Scene* scene_;
  std::vector<Animator*> animators_;
  std::vector<ClipPlayer*> players_;
};

}  // namespace eng
