// A listed kind answers "every live one in this scene" from its own list; the answer must follow
// adds, clones, deactivation, destroy requests, destruction and the scene an object lives in.
#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Listed.h"
#include "engine/testkit/TestWorld.h"

namespace {

struct Marker : eng::Behaviour, eng::Listed<Marker> {};
ENG_COMPONENT(Marker);

std::vector<Marker*> live(const eng::Scene& scene) {
  std::vector<Marker*> out{nullptr};  // stale content must be written over
  eng::Listed<Marker>::inScene(scene, out);
  return out;
}

TEST(Listed, FollowsLifetimeActivityAndScene) {
  eng::TestWorld w;
  eng::Scene& scene = w.scene();
  auto& a = scene.create("A").addComponent<Marker>();
  auto& b = scene.create("B").addComponent<Marker>();
  EXPECT_EQ(live(scene), (std::vector<Marker*>{&a, &b}));

  // A clone is listed after its source; an inactive object and a dying component are not.
  eng::SceneObject& copy = scene.clone(a.object());
  Marker* c = copy.getComponent<Marker>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(live(scene), (std::vector<Marker*>{&a, &b, c}));
  a.object().setActive(false);
  scene.destroy(b);
  EXPECT_EQ(live(scene), (std::vector<Marker*>{c}));
  a.object().setActive(true);
  EXPECT_EQ(live(scene), (std::vector<Marker*>{&a, c}));

  // Destroyed ones leave the list for good; another scene's are never listed.
  scene.destroy(copy);
  w.step();
  EXPECT_EQ(live(scene), (std::vector<Marker*>{&a}));
  EXPECT_EQ(eng::Listed<Marker>::all().size(), 1u);
  eng::TestWorld other;
  auto& d = other.scene().create("D").addComponent<Marker>();
  EXPECT_EQ(live(scene), (std::vector<Marker*>{&a}));
  EXPECT_EQ(live(other.scene()), (std::vector<Marker*>{&d}));
}

}  // namespace
