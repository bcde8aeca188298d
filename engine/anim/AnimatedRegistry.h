#pragma once
// The live (active and enabled) animators and clip players of each scene, so the animation
// moment visits them without walking every object of the scene. Members join on enable and
// leave on disable or destruction; the lists are put back in hierarchy order, the order the
// frame has always used, whenever a member joined or the hierarchy was re-arranged.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Animator;
class ClipPlayer;
class Component;
class Scene;

namespace detail {

class AnimatedEntry {
 public:
  AnimatedEntry() = default;
  AnimatedEntry(const AnimatedEntry&) = delete;
  AnimatedEntry& operator=(const AnimatedEntry&) = delete;
  ~AnimatedEntry() { leave(); }

  void join(Animator& a);
  void join(ClipPlayer& p);
  void leave();

 private:
  void enter(Component& c, bool animator);
  Scene* scene_ = nullptr;
  Component* member_ = nullptr;
  bool isAnimator_ = false;
};

/// The live animators and clip players of `scene`, each in hierarchy order.
void liveAnimated(Scene& scene, std::vector<Animator*>& animators, std::vector<ClipPlayer*>& players);

/// Number of scenes that have a list (for tests: a scene without members keeps none).
std::size_t animatedSceneCount();

}  // namespace detail
}  // namespace eng
