// The animation moment keeps a list of live animators and clip players instead of walking the
// scene. These tests hold it to what the walk did: hierarchy order after any re-arrangement, and
// only the active, enabled members that are not being destroyed.
#include <algorithm>
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/AnimatedRegistry.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Scene.h"

namespace animtest {
namespace {

class AnimationOrder : public AnimWorld {
 protected:
  eng::Animator& animated(const std::string& name, eng::Transform* parent = nullptr) {
    auto& o = world.scene().create(name, parent);
    auto& a = o.addComponent<eng::Animator>();
    a.setController(controller(R"({ "layers": [ { "name": "Base", "states": [
        { "name": "S", "clip": "T Loop", "behaviours": [ { "type": "Recorder", "label": ")" + name + R"(" } ] } ] } ] })"));
    return a;
  }
  /// Labels of the animators updated in one frame, in order.
  std::vector<std::string> frame() {
    trace().clear();
    step();
    std::vector<std::string> out;
    for (const std::string& t : trace())
      if (t.rfind("update:", 0) == 0) out.push_back(t.substr(7));
    return out;
  }
  /// What a depth-first walk over the active objects finds.
  std::vector<std::string> walk() {
    std::vector<std::string> out;
    world.scene().forEachObject(false, [&](eng::SceneObject& o) {
      if (auto* a = o.getComponent<eng::Animator>(); a && a->enabled()) out.push_back(o.name);
      return true;
    });
    return out;
  }
};

TEST_F(AnimationOrder, FollowsTheHierarchyWhateverTheOrderOfEnabling) {
  // Enabled in an order unlike the hierarchy: the child first, then the roots backwards.
  auto& r1 = world.scene().createInactive("R1");
  auto& r2 = world.scene().createInactive("R2");
  auto& r3 = world.scene().createInactive("R3");
  animated("C", &r2.transform());
  for (eng::SceneObject* r : {&r3, &r2, &r1}) {
    animated("A" + r->name, &r->transform());
    r->setActive(true);
  }
  animated("D", &r1.transform());
  step();
  EXPECT_EQ(frame(), (std::vector<std::string>{"AR1", "D", "C", "AR2", "AR3"}));

  struct Move {
    const char* what;
    void (*apply)(eng::Scene&);
  };
  const Move moves[] = {
      {"a root under another", [](eng::Scene& s) { s.find("R1")->transform().setParent(&s.find("R3")->transform()); }},
      {"a sibling to the front", [](eng::Scene& s) { s.find("AR2")->transform().setSiblingIndex(0); }},
      {"a child back to the roots", [](eng::Scene& s) { s.find("C")->transform().setParent(nullptr); }},
      {"a subtree to the last place", [](eng::Scene& s) { s.find("R1")->transform().setAsLastSibling(); }},
  };
  for (const Move& m : moves) {
    m.apply(world.scene());
    EXPECT_EQ(frame(), walk()) << m.what;
  }
}

TEST_F(AnimationOrder, OnlyLiveMembersAreUpdated) {
  eng::Animator& a = animated("A");
  eng::Animator& b = animated("B");
  eng::Animator& c = animated("C");
  step();
  const std::size_t lists = eng::detail::animatedSceneCount();

  b.setEnabled(false);
  EXPECT_EQ(frame(), (std::vector<std::string>{"A", "C"})) << "disabled";
  b.setEnabled(true);
  c.object().setActive(false);
  EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B"})) << "object switched off";
  c.object().setActive(true);
  EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B", "C"})) << "both back, in their places";

  // A destroy takes effect at the end of the frame, but the member stops at once.
  world.scene().destroy(a);
  world.scene().destroy(c.object());
  EXPECT_EQ(frame(), (std::vector<std::string>{"B"}));
  world.scene().destroy(b.object());
  step();
  EXPECT_EQ(eng::detail::animatedSceneCount(), lists - 1) << "a scene with no members keeps no list";
}

TEST_F(AnimationOrder, ClipPlayersRunAfterTheAnimatorsAndLeaveWhenDisabled) {
  auto& o = world.scene().create("Door");
  auto& p = o.addComponent<eng::ClipPlayer>();
  p.play("T Loop");
  animated("A");
  step();
  const float t = p.time("T Loop");
  EXPECT_GT(t, 0) << "updated from the list";
  p.setEnabled(false);
  step();
  EXPECT_EQ(p.time("T Loop"), t) << "a disabled player holds";
  p.setEnabled(true);
  step();
  EXPECT_GT(p.time("T Loop"), t);
}

}  // namespace
}  // namespace animtest
