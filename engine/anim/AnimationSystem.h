#pragma once
// Runs the animation moment of the frame: every active, enabled Animator and ClipPlayer of the
// scene, in hierarchy order, after the frame updates, timed calls and routines.
#include "engine/runtime/System.h"

namespace eng {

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
};

}  // namespace eng
