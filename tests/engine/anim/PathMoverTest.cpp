// The waypoint path mover: constant speed along the points, loop or stop at the end, stop on
// request, and nothing while disabled.
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/PathMover.h"
#include "engine/core/Math.h"

namespace animtest {
namespace {

// Sends a walker along three fixed points and checks where it is, which way it faces and how often
// the end of the path is reported. mover() builds the walker at the origin and sets its speed to
// 1, so seconds of running equal distance covered. The end listener counts into the fixture's
// ends, which movers in the same test share.
class PathMovers : public AnimWorld {
 protected:
  eng::PathMover& mover(bool loop) {
    auto& o = world.scene().create("Walker");
    auto& m = o.addComponent<eng::PathMover>();
    // Counting the way from the origin, there are three legs of length 2, so the last point is
    // reached after 6 s.
    for (eng::Vec3 p : {eng::Vec3{0, 0, 2}, eng::Vec3{2, 0, 2}, eng::Vec3{2, 0, 0}}) {
      auto& point = world.scene().create("Point");
      point.transform().setPosition(p);
      m.points.emplace_back(&point);
    }
    m.speed = 1;
    m.loop = loop;
    m.onPathEnd.addListener([this] { ++ends; });
    return m;
  }
  eng::Vec3 at(const eng::PathMover& m) const { return m.transform().position(); }
  int ends = 0;
};

TEST_F(PathMovers, MovesAtItsSpeedAndStopsOrLoopsAtTheEnd) {
  struct Case {
    const char* what;
    bool loop;
    double seconds;
    eng::Vec3 position;
    bool reachedEnd;
    int ends;
  };
  // At 2.5 s the walker is 0.5 past the first corner. When looping, 7 s puts it 1 along the
  // diagonal back to the first point, which is 0.70711 on each axis, and passing the last point
  // raises no end event.
  const Case cases[] = {
      {"part way along the first leg", false, 1.5, {0, 0, 1.5f}, false, 0},
      {"round the first corner in one frame's step", false, 2.5, {0.5f, 0, 2}, false, 0},
      {"stopped at the last point", false, 8, {2, 0, 0}, true, 1},
      {"looping: on towards the first point again", true, 7, {2 - 0.70711f, 0, 0.70711f}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ends = 0;
    auto& m = mover(c.loop);
    world.run(c.seconds, 0.25);
    EXPECT_LT(eng::mathx::distance(at(m), c.position), 1e-4f);
    EXPECT_EQ(m.reachedEnd(), c.reachedEnd);
    EXPECT_EQ(ends, c.ends);
    world.scene().destroyImmediate(m.object());
  }
}

TEST_F(PathMovers, FacesWhereItGoes) {
  auto& m = mover(false);
  m.turnSpeed = 0;
  world.run(2.5, 0.25);
  EXPECT_NEAR(eng::mathx::angle(m.transform().forward(), eng::Vec3{1, 0, 0}), 0, 1e-3f);
}

TEST_F(PathMovers, StopMovingHoldsItAndADisabledMoverStaysPut) {
  auto& m = mover(false);
  world.run(1, 0.25);
  m.stopMoving();
  world.run(1, 0.25);
  EXPECT_LT(eng::mathx::distance(at(m), {0, 0, 1}), 1e-4f);
  EXPECT_FALSE(m.moving());
  m.startMoving();
  // Disabled before any frame runs, so the restart has no effect yet. Enabling it later resumes
  // the walk from z = 1 without another startMoving().
  m.setEnabled(false);
  world.run(1, 0.25);
  EXPECT_LT(eng::mathx::distance(at(m), {0, 0, 1}), 1e-4f);
  m.setEnabled(true);
  world.run(1, 0.25);
  EXPECT_LT(eng::mathx::distance(at(m), {0, 0, 2}), 1e-4f);
}

}  // namespace
}  // namespace animtest
