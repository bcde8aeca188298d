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

void walkKey(const Component& c, const std::vector<SceneObject*>& roots, WalkKey& key) {
  key.clear();
  const SceneObject& o = c.object();
  const auto& comps = o.components();
  key.push_back(static_cast<std::size_t>(
      std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; }) - comps.begin()));
  const Transform* t = &o.transform();
  for (; t->parent(); t = t->parent()) {
    const auto& sib = t->parent()->children();
    key.push_back(static_cast<std::size_t>(std::find(sib.begin(), sib.end(), t) - sib.begin()));
  }
  key.push_back(static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &t->object()) - roots.begin()));
  std::reverse(key.begin(), key.end());
}

// Keys kept from sort to sort with their storage: the hierarchy changes often (pooled objects
// move between parents), and a sort after the first allocates nothing.
std::vector<std::pair<WalkKey, Component*>>& sortScratch() {
  static std::vector<std::pair<WalkKey, Component*>> keyed;
  return keyed;
}

template <class T>
void sortByWalk(std::vector<T*>& v, const std::vector<SceneObject*>& roots) {
  std::vector<std::pair<WalkKey, Component*>>& keyed = sortScratch();
  if (keyed.size() < v.size()) keyed.resize(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    walkKey(*v[i], roots, keyed[i].first);
    keyed[i].second = v[i];
  }
  // An ancestor's key is a prefix of its descendants' keys, so it sorts before them, as in the walk.
  const auto end = keyed.begin() + static_cast<std::ptrdiff_t>(v.size());
  std::sort(keyed.begin(), end, [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<T*>(keyed[i].second);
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
    sortByWalk(l.animators, scene.roots());
    sortByWalk(l.players, scene.roots());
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
