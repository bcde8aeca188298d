#include "engine/anim/AnimatedRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Scene.h"

namespace eng::detail {

namespace {

struct SceneList {
  std::vector<Animator*> animators;
  std::vector<ClipPlayer*> players;
  bool sorted = true;
  std::uint64_t hierarchySeen = 0;
};

std::unordered_map<const Scene*, SceneList>& lists() {
  static std::unordered_map<const Scene*, SceneList> all;
  return all;
}

// Position of a component in the depth-first walk of its scene: the index of each ancestor
// among its siblings (roots among the scene's roots), then the component's index on its object.
using WalkKey = std::vector<std::size_t>;

WalkKey walkKey(const Component& c, const std::unordered_map<const SceneObject*, std::size_t>& rootIndex) {
  WalkKey key;
  const SceneObject& o = c.object();
  const auto& comps = o.components();
  key.push_back(static_cast<std::size_t>(
      std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; }) - comps.begin()));
  const Transform* t = &o.transform();
  for (; t->parent(); t = t->parent()) {
    const auto& sib = t->parent()->children();
    key.push_back(static_cast<std::size_t>(std::find(sib.begin(), sib.end(), t) - sib.begin()));
  }
  const auto it = rootIndex.find(&t->object());
  key.push_back(it != rootIndex.end() ? it->second : rootIndex.size());
  std::reverse(key.begin(), key.end());
  return key;
}

template <class T>
void sortByWalk(std::vector<T*>& v, const std::unordered_map<const SceneObject*, std::size_t>& rootIndex) {
  std::vector<std::pair<WalkKey, T*>> keyed;
  keyed.reserve(v.size());
  for (T* m : v) keyed.emplace_back(walkKey(*m, rootIndex), m);
  // An ancestor's key is a prefix of its descendants' keys, so it sorts before them, as in the walk.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = keyed[i].second;
}

}  // namespace

void AnimatedEntry::enter(Component& c, bool animator) {
  leave();
  scene_ = &c.scene();
  member_ = &c;
  isAnimator_ = animator;
  SceneList& l = lists()[scene_];
  if (animator)
    l.animators.push_back(static_cast<Animator*>(&c));
  else
    l.players.push_back(static_cast<ClipPlayer*>(&c));
  l.sorted = false;
}

void AnimatedEntry::join(Animator& a) { enter(a, true); }

void AnimatedEntry::join(ClipPlayer& p) { enter(p, false); }

void AnimatedEntry::leave() {
  if (!scene_) return;
  auto it = lists().find(scene_);
  if (it != lists().end()) {
    SceneList& l = it->second;
    // Removal keeps the others in order.
    if (isAnimator_)
      std::erase(l.animators, static_cast<Animator*>(member_));
    else
      std::erase(l.players, static_cast<ClipPlayer*>(member_));
    if (l.animators.empty() && l.players.empty()) lists().erase(it);
  }
  scene_ = nullptr;
  member_ = nullptr;
}

void liveAnimated(Scene& scene, std::vector<Animator*>& animators, std::vector<ClipPlayer*>& players) {
  animators.clear();
  players.clear();
  auto it = lists().find(&scene);
  if (it == lists().end()) return;
  SceneList& l = it->second;
  const std::uint64_t hierarchy = Transform::hierarchyChangeCount();
  if (!l.sorted || l.hierarchySeen != hierarchy) {
    std::unordered_map<const SceneObject*, std::size_t> rootIndex;
    const auto& roots = scene.roots();
    for (std::size_t i = 0; i < roots.size(); ++i) rootIndex.emplace(roots[i], i);
    sortByWalk(l.animators, rootIndex);
    sortByWalk(l.players, rootIndex);
    l.sorted = true;
    l.hierarchySeen = hierarchy;
  }
  // The same members the walk of active objects found: enabled, not being destroyed.
  auto wanted = [](const Component& c) {
    return !c.destroyRequested() && c.enabled() && c.object().activeInHierarchy() && !c.object().destroyRequested();
  };
  for (Animator* a : l.animators)
    if (wanted(*a)) animators.push_back(a);
  for (ClipPlayer* p : l.players)
    if (wanted(*p)) players.push_back(p);
}

std::size_t animatedSceneCount() { return lists().size(); }

}  // namespace eng::detail
