// The inverse-kinematics pass: one call per IK layer, and goals solved on the posed skeleton.
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/SkeletonBuilder.h"
#include "engine/core/Math.h"

namespace animtest {
namespace {

// Drives the inverse-kinematics pass through onIK callbacks and measures the bones afterwards. The
// controller turns the pass on for layers 0 and 2 and leaves it off for layer 1, so skipped layers
// show up in the recorded calls. LayerLog records those calls, while Reach hands the animator
// whatever goals a test has put in its fields. A test therefore sets the fields, steps a frame and
// reads the resulting pose.
const char* kLayers = R"({ "layers": [
  { "name": "Base", "ikPass": true, "states": [ { "name": "Stand", "clip": "T Loop" } ] },
  { "name": "NoIK", "states": [ { "name": "Empty" } ] },
  { "name": "Upper", "ikPass": true, "states": [ { "name": "Empty" } ] } ] })";

struct LayerLog : eng::Behaviour {
  eng::Animator* animator = nullptr;
  std::vector<int> layers;
  void onIK(int layer) override {
    layers.push_back(layer);
    // The layer reported by the animator must match the argument for as long as the call lasts;
    // outside the pass it is -1.
    EXPECT_EQ(animator->ikLayer(), layer);
  }
};

// Sets whatever goals the test asks for, in layer 0's pass (a second IK layer would bend the
// pose again on top).
struct Reach : eng::Behaviour {
  // Must be set before the first frame is stepped, because onIK uses it without a check.
  eng::Animator* animator = nullptr;
  eng::IKGoal goal = eng::IKGoal::LeftHand;
  eng::Vec3 target{0};
  float weight = 0;
  eng::Vec3 lookAt{0};
  float lookWeight = 0;
  void onIK(int layer) override {
    if (layer != 0) return;
    // Goals and weights are handed over again in each pass, so a change to the fields takes effect
    // on the next frame.
    animator->setIKPosition(goal, target);
    animator->setIKPositionWeight(goal, weight);
    animator->setLookAtPosition(lookAt);
    animator->setLookAtWeight(lookWeight);
  }
};

class InverseKinematics : public AnimWorld {
 protected:
  eng::Animator& humanoid() {
    auto& root = world.scene().create("Soldier");
    eng::SkeletonBuilder::build(root, eng::SkeletonDesc::humanoid());
    auto& a = root.addComponent<eng::Animator>();
    a.setController(controller(kLayers));
    return a;
  }
};

TEST_F(InverseKinematics, EachIKLayerGetsItsOwnCallInLayerOrder) {
  auto& a = rig(kLayers);
  auto& log = a.object().addComponent<LayerLog>();
  log.animator = &a;
  step(2);
  // Two frames, each calling layer 0 and then layer 2.
  EXPECT_EQ(log.layers, (std::vector<int>{0, 2, 0, 2}));
  EXPECT_EQ(a.ikLayer(), -1) << "outside the pass";
  log.setEnabled(false);
  step(1);
  EXPECT_EQ(log.layers.size(), 4u);
  // The log is switched on again before the animator is switched off, so the missing calls can
  // only be due to the animator.
  log.setEnabled(true);
  a.setEnabled(false);
  step(1);
  EXPECT_EQ(log.layers.size(), 4u) << "a disabled animator runs no pass";
}

TEST_F(InverseKinematics, AHandGoalBendsTheArmToReachIt) {
  struct Case {
    const char* what;
    eng::Vec3 target;
    float weight;
  };
  const Case cases[] = {
      {"in front of the chest", {-0.1f, 1.35f, 0.35f}, 1},
      {"out to the side", {-0.55f, 1.2f, 0.1f}, 1},
      {"half weight goes half way", {-0.1f, 1.35f, 0.35f}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& a = humanoid();
    auto& reach = a.object().addComponent<Reach>();
    reach.animator = &a;
    // This frame runs with weight 0, so the hand position read next is the one without a goal, the
    // starting point for the blend.
    step(1);
    const eng::Vec3 rest = a.getBoneTransform(eng::HumanBone::LeftHand)->position();
    reach.target = c.target;
    reach.weight = c.weight;
    step(1);
    const eng::Vec3 hand = a.getBoneTransform(eng::HumanBone::LeftHand)->position();
    // The hand should lie on the straight line from rest to target at the fraction given by the
    // weight, so 0.5 means the midpoint.
    EXPECT_LT(eng::mathx::distance(hand, eng::mathx::lerp(rest, c.target, c.weight)), 1e-3f);
    world.scene().destroyImmediate(a.object());
  }
}

TEST_F(InverseKinematics, AGoalOutOfReachStretchesTheArmTowardsIt) {
  auto& a = humanoid();
  auto& reach = a.object().addComponent<Reach>();
  reach.animator = &a;
  reach.target = {-0.2f, 1.4f, 3};
  reach.weight = 1;
  step(1);
  const eng::Vec3 shoulder = a.getBoneTransform(eng::HumanBone::LeftUpperArm)->position();
  const eng::Vec3 hand = a.getBoneTransform(eng::HumanBone::LeftHand)->position();
  EXPECT_NEAR(eng::mathx::distance(shoulder, hand), 0.54f, 2e-3f) << "the whole arm, straight";
  // A cosine above 0.9999 allows less than one degree between the arm and the direction to the
  // target.
  EXPECT_GT(glm::dot(glm::normalize(hand - shoulder), glm::normalize(reach.target - shoulder)), 0.9999f);
}

TEST_F(InverseKinematics, LookAtTurnsTheHeadWithinItsLimit) {
  struct Case {
    const char* what;
    eng::Vec3 target;
    float weight;
    float expectedAngle;  // degrees between the head's forward and the target direction
  };
  // The expected angle is what remains after the turn. A target 2 to the right and 2 ahead is 45
  // degrees off: full weight leaves 0, no weight leaves all 45. The one behind leaves 174.3 - 90 =
  // 84.3.
  const Case cases[] = {
      {"ahead and to the right", {2, 1.7f, 2}, 1, 0},
      {"no weight, no turn", {2, 1.7f, 2}, 0, 45},
      // 174.3 degrees away: the head turns its 90 and no further.
      {"behind: clamped to 90 degrees", {0.2f, 1.6f, -2}, 1, 84.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& a = humanoid();
    auto& reach = a.object().addComponent<Reach>();
    reach.animator = &a;
    reach.lookAt = c.target;
    reach.lookWeight = c.weight;
    step(1);
    const eng::Transform* head = a.getBoneTransform(eng::HumanBone::Head);
    const float angle = eng::mathx::angle(head->forward(), c.target - head->position());
    EXPECT_NEAR(angle, c.expectedAngle, 1.0f);
    world.scene().destroyImmediate(a.object());
  }
}

TEST_F(InverseKinematics, GoalsBendEachFramesPoseAfreshRatherThanAddingUp) {
  auto& a = humanoid();  // its clip moves no bone, so only the IK pass touches the head
  auto& reach = a.object().addComponent<Reach>();
  reach.animator = &a;
  reach.lookAt = {2, 1.6f, 2};
  reach.lookWeight = 0.5f;
  const eng::Transform* head = a.getBoneTransform(eng::HumanBone::Head);
  for (int frame = 1; frame <= 4; ++frame) {
    step(1);
    SCOPED_TRACE("frame " + std::to_string(frame));
    // Half weight closes half of the 45 degrees and leaves 22.5 each time. If the turns added up,
    // the second frame would leave about 11.25.
    EXPECT_NEAR(eng::mathx::angle(head->forward(), reach.lookAt - head->position()), 22.5f, 0.5f);
  }
  reach.lookWeight = 0;
  step(1);
  EXPECT_NEAR(eng::mathx::angle(head->forward(), eng::kForward), 0, 1e-3f) << "back to the animated pose";
}

}  // namespace
}  // namespace animtest
