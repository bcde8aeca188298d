#pragma once
// A small baked level for the navigation tests, built in code:
//   floor A (z -10..0) with a wall across its middle (x -6..6 at z = -5),
//   a 2 m gap, floor B (z 2..10), bridged by one link at x = 0,
//   and an island far away that nothing reaches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/testkit/TestWorld.h"

namespace navtest {

using eng::Vec3;

inline const Vec3 kLinkStart{0, 0, -1.2f};
inline const Vec3 kLinkEnd{0, 0, 3.2f};

inline eng::NavGeometry levelGeometry() {
  eng::NavGeometry g;
  g.addBox({0, -0.5f, -5}, {20, 1, 10});
  g.addBox({0, -0.5f, 6}, {20, 1, 8});
  g.addBox({0, 1, -5}, {12, 2, 0.4f}, false);
  g.addBox({40, -0.5f, 0}, {6, 1, 6});
  return g;
}

inline float dist2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavFixture : public ::testing::Test {
 protected:
  NavFixture() : nav(world.engine().addSystem<eng::NavSystem>()) {}

  // Bakes the level with its link as a NavLink object (so link data can name it).
  void bakeLevel(bool bidirectional = true) {
    linkObject = &world.scene().create("Link");
    auto& link = linkObject->addComponent<eng::NavLink>();
    link.startPoint = kLinkStart;
    link.endPoint = kLinkEnd;
    link.bidirectional = bidirectional;
    ASSERT_TRUE(nav.bake(world.scene(), levelGeometry())) << nav.lastError();
  }

  eng::NavMeshAgent& spawnAgent(Vec3 at, const char* name = "Agent") {
    auto& o = world.scene().create(name);
    o.transform().setPosition(at);
    return o.addComponent<eng::NavMeshAgent>();
  }

  // Runs frames until pred holds (at most `seconds` of game time).
  bool runUntil(const std::function<bool()>& pred, double seconds = 20) {
    return world.runUntil(pred, static_cast<int>(seconds / 0.02), 0.02);
  }

  eng::TestWorld world;
  eng::NavSystem& nav;
  eng::SceneObject* linkObject = nullptr;
};

}  // namespace navtest
