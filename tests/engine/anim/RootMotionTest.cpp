// Root motion: the clips' root velocities move the object, or reach a behaviour that overrides
// onRootMotion instead, also when the frame delta is 0.
#include <cmath>

#include "AnimFixture.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace animtest {
namespace {

std::string locomotion(float stateSpeed) {
  return R"({ "parameters": [ { "name": "Vertical", "type": "float", "default": 1 } ],
              "layers": [ { "states": [
                { "name": "Move", "speed": )" + std::to_string(stateSpeed) + R"(,
                  "blend": { "parameter": "Vertical", "children": [
                    { "threshold": 0, "clip": "T Loop" }, { "threshold": 1, "clip": "T Walk" } ] } },
                { "name": "Lunge", "clip": "T Lunge" },
                { "name": "Turn", "clip": "T Turn" } ] } ] })";
}

struct Takeover : eng::Behaviour {
  eng::Animator* animator = nullptr;
  int calls = 0;
  eng::Vec3 seen{0};
  void onRootMotion() override {
    ++calls;
    // The animator reports the motion of one update at a time, so summing it gives the whole
    // distance handed over. The pointer is used unchecked and must be set before the first frame.
    seen += animator->deltaPosition();
  }
};

struct Bystander : eng::Behaviour {};

class RootMotion : public AnimWorld {};

TEST_F(RootMotion, AWalkMovesTheObjectAtTheClipsSpeedAlongItsFacing) {
  struct Case {
    const char* what;
    float yaw, animatorSpeed, stateSpeed, vertical;
    eng::Vec3 velocity;  // expected metres per second, world space
  };
  // T Walk moves at 1.5 m/s along the facing. Both speeds and the blend weight scale that: a state
  // speed of 0.5 gives 0.75, and so does a Vertical of 0.5.
  const Case cases[] = {
      {"facing +z", 0, 1, 1, 1, {0, 0, 1.5f}},
      {"turned right", 90, 1, 1, 1, {1.5f, 0, 0}},
      {"animator at double speed", 0, 2, 1, 1, {0, 0, 3}},
      {"state at half speed", 0, 1, 0.5f, 1, {0, 0, 0.75f}},
      {"half way between standing and walking", 0, 1, 1, 0.5f, {0, 0, 0.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& a = rig(locomotion(c.stateSpeed));
    a.applyRootMotion = true;
    a.speed = c.animatorSpeed;
    a.setFloat("Vertical", c.vertical);
    a.transform().setRotation(eng::mathx::euler(0, c.yaw, 0));
    step(8, 0.25);  // two seconds
    const eng::Vec3 moved = a.transform().position();
    // Two seconds have passed, so the distance is twice the velocity: 1.5 m/s gives 3 m.
    EXPECT_NEAR(moved.x, c.velocity.x * 2, 1e-4);
    EXPECT_NEAR(moved.z, c.velocity.z * 2, 1e-4);
    EXPECT_NEAR(a.velocity().z, c.velocity.z, 1e-4);
    world.scene().destroyImmediate(a.object());
  }
}

TEST_F(RootMotion, AFinishedOneShotStopsMovingAndATurnRotates) {
  auto& a = rig(locomotion(1));
  a.applyRootMotion = true;
  a.play("Lunge");
  // Two seconds is well past the end of the half-second lunge, so motion that went on after the
  // clip's end would show as more than 1 m.
  step(8, 0.25);
  EXPECT_NEAR(a.transform().position().z, 1.0f, 1e-4) << "0.5 s at 2 m/s, then nothing";
  // Back to the origin, so that the length check below measures the turn alone.
  a.transform().setPosition({0, 0, 0});
  a.play("Turn");
  step(4, 0.25);
  EXPECT_NEAR(eng::mathx::eulerOf(a.transform().rotation()).y, 90.0f, 1e-2);
  EXPECT_NEAR(glm::length(a.transform().position()), 0.0f, 1e-5);
}

TEST_F(RootMotion, AnOverrideReceivesTheMotionInsteadEvenAtDeltaZero) {
  auto& a = rig(locomotion(1));
  a.applyRootMotion = true;
  auto& takeover = a.object().addComponent<Takeover>();
  takeover.animator = &a;
  a.object().addComponent<Bystander>();  // does not override: changes nothing
  step(4, 0.25);
  // Four frames give four calls, and 4 * 0.25 s at 1.5 m/s add up to 1.5 m.
  EXPECT_EQ(takeover.calls, 4);
  EXPECT_NEAR(takeover.seen.z, 1.5f, 1e-4) << "one second of walking handed over";
  EXPECT_NEAR(a.transform().position().z, 0.0f, 1e-6) << "and not applied";

  eng::time().setScale(0);  // paused: no physics step, so the state machine stands still
  step(2, 0.25);
  EXPECT_EQ(takeover.calls, 4);
  a.update(0);  // an update of no time still hands over its (empty) motion
  EXPECT_EQ(takeover.calls, 5);
  EXPECT_EQ(a.deltaPosition(), eng::Vec3(0));
  EXPECT_EQ(a.velocity(), eng::Vec3(0));
  // The steps below need running time again, or the state machine would go on standing still.
  eng::time().setScale(1);

  takeover.setEnabled(false);  // a disabled behaviour takes nothing over
  step(2, 0.25);
  // Nothing was applied before this, so the object starts from 0 and 0.5 s at 1.5 m/s brings it to
  // 0.75.
  EXPECT_NEAR(a.transform().position().z, 0.75f, 1e-4);
  a.applyRootMotion = false;
  step(2, 0.25);
  // With applyRootMotion off the object keeps the position it had reached.
  EXPECT_NEAR(a.transform().position().z, 0.75f, 1e-4);
}

}  // namespace
}  // namespace animtest
