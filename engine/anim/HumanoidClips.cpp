// Humanoid cycles: idles, walks, runs and the turns on the spot. Angles follow the bone frames of
// HumanoidSkeleton (rest pose = identity): x > 0 swings a leg or arm back and bends a knee,
// x < 0 lifts an arm forward or bends an elbow, x > 0 leans the spine forward; z < 0 raises the
// left arm sideways (z > 0 the right).
#include "engine/anim/BuiltinClips.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/anim/HumanoidActions.h"

namespace eng {

namespace {

// A two-legged gait: legs in anti-phase, knees bending as each leg swings forward, arms
// countering the legs, the hips dipping twice per cycle.
struct Gait {
  float thigh;       // thigh swing amplitude
  float thighLean;   // thigh offset (negative = forward)
  float knee;        // knee bend at the peak of the swing
  float arm;         // arm swing amplitude
  float elbow;       // constant elbow bend
  float spineLean;
  float bob;         // hip dip in metres
};

ClipBuilder& legs(ClipBuilder& b, const Gait& g) {
  b.swing("LeftUpperLeg", {g.thighLean, 0, 0}, {g.thigh, 0, 0}, 0.0f)
      .swing("RightUpperLeg", {g.thighLean, 0, 0}, {g.thigh, 0, 0}, 0.5f)
      .swing("LeftLowerLeg", {g.knee * 0.5f, 0, 0}, {g.knee * 0.5f, 0, 0}, -0.25f)
      .swing("RightLowerLeg", {g.knee * 0.5f, 0, 0}, {g.knee * 0.5f, 0, 0}, 0.25f)
      .swing("LeftFoot", {0, 0, 0}, {g.thigh * 0.4f, 0, 0}, 0.25f)
      .swing("RightFoot", {0, 0, 0}, {g.thigh * 0.4f, 0, 0}, 0.75f)
      .sway("Hips", {0, -g.bob, 0}, {0, g.bob, 0}, 0.25f, 2);
  return b;
}

Clip humanGait(const char* name, float length, float speed, const Gait& g) {
  ClipBuilder b(name, length, true);
  b.velocity({0, 0, speed});
  legs(b, g)
      .swing("LeftUpperArm", {0, 0, -6}, {g.arm, 0, 0}, 0.5f)
      .swing("RightUpperArm", {0, 0, 6}, {g.arm, 0, 0}, 0.0f)
      .swing("LeftLowerArm", {g.elbow, 0, 0}, {g.arm * 0.2f, 0, 0}, 0.5f)
      .swing("RightLowerArm", {g.elbow, 0, 0}, {g.arm * 0.2f, 0, 0}, 0.0f)
      .swing("Spine", {g.spineLean, 0, 0}, {0, 5, 0})
      .swing("Head", {0, 0, 0}, {0, -4, 0});
  return b.build();
}

// Zombies walk with both arms raised, the head lolling and the torso rolling from side to side.
Clip zombieGait(const char* name, float length, float speed, const Gait& g) {
  ClipBuilder b(name, length, true);
  b.velocity({0, 0, speed});
  legs(b, g)
      .swing("LeftUpperArm", {-80, 0, -5}, {g.arm, 0, 0}, 0.5f)
      .swing("RightUpperArm", {-72, 0, 8}, {g.arm, 0, 0}, 0.0f)
      .swing("LeftLowerArm", {g.elbow, 0, 0}, {5, 0, 0}, 0.3f)
      .swing("RightLowerArm", {g.elbow, 0, 0}, {5, 0, 0}, 0.8f)
      .swing("Spine", {g.spineLean, 0, 0}, {0, 0, 6})
      .swing("Head", {8, 0, 10}, {0, 0, 6}, 0.25f)
      .sway("Hips", {0, 0, 0}, {0.03f, 0, 0}, 0.25f, 1);
  return b.build();
}

Clip humanIdle() {
  return ClipBuilder("Humanoid Idle", 3.0f, true)
      .swing("Chest", {0, 0, 0}, {1.5f, 0, 0})
      .swing("LeftUpperArm", {0, 0, -6}, {1.5f, 0, 0})
      .swing("RightUpperArm", {0, 0, 6}, {1.5f, 0, 0}, 0.1f)
      .swing("LeftLowerArm", {-8, 0, 0}, {0, 0, 0})
      .swing("RightLowerArm", {-8, 0, 0}, {0, 0, 0})
      .swing("Head", {0, 0, 0}, {0, 3, 0})
      .build();
}

Clip zombieIdle() {
  return ClipBuilder("Zombie Idle", 3.0f, true)
      .swing("Spine", {12, 0, 4}, {3, 0, 2})
      .swing("Chest", {8, 0, 0}, {2, 0, 0}, 0.2f)
      .swing("Neck", {10, 0, 0}, {0, 0, 0})
      .swing("Head", {5, 0, 12}, {3, 8, 4}, 0.4f)
      .swing("LeftUpperArm", {-20, 0, -8}, {4, 0, 0}, 0.2f)
      .swing("RightUpperArm", {-15, 0, 10}, {4, 0, 0}, 0.7f)
      .swing("LeftLowerArm", {-20, 0, 0}, {0, 0, 0})
      .swing("RightLowerArm", {-20, 0, 0}, {0, 0, 0})
      .swing("LeftUpperLeg", {-5, 0, 0}, {0, 0, 0})
      .swing("RightUpperLeg", {-5, 0, 0}, {0, 0, 0})
      .swing("LeftLowerLeg", {10, 0, 0}, {0, 0, 0})
      .swing("RightLowerLeg", {10, 0, 0}, {0, 0, 0})
      .sway("Hips", {0, -0.02f, 0}, {0, 0.005f, 0})
      .build();
}

Clip zombieIdleHunched() {
  return ClipBuilder("Zombie Idle Hunched", 3.2f, true)
      .swing("Spine", {28, 0, 0}, {4, 0, 0})
      .swing("Chest", {12, 0, 0}, {0, 0, 0})
      .swing("Neck", {-10, 0, 0}, {0, 0, 0})
      .swing("Head", {-5, 0, 0}, {0, 10, 0}, 0.3f)
      .swing("LeftUpperArm", {-40, 0, -5}, {6, 0, 0})
      .swing("RightUpperArm", {-40, 0, 5}, {6, 0, 0}, 0.5f)
      .swing("LeftLowerArm", {-10, 0, 0}, {0, 0, 0})
      .swing("RightLowerArm", {-10, 0, 0}, {0, 0, 0})
      .swing("LeftUpperLeg", {-25, 0, 0}, {0, 0, 0})
      .swing("RightUpperLeg", {-25, 0, 0}, {0, 0, 0})
      .swing("LeftLowerLeg", {35, 0, 0}, {0, 0, 0})
      .swing("RightLowerLeg", {35, 0, 0}, {0, 0, 0})
      .swing("LeftFoot", {-10, 0, 0}, {0, 0, 0})
      .swing("RightFoot", {-10, 0, 0}, {0, 0, 0})
      .sway("Hips", {0, -0.06f, 0}, {0, 0.005f, 0})
      .build();
}

// Stepping in place while the body comes round 90 degrees to the left in one second; the
// right-hand turn is its mirror image.
Clip zombieTurnLeft() {
  return ClipBuilder("Zombie Turn Left", 1.0f, false)
      .turn(-90)
      .swing("LeftUpperLeg", {-5, 0, 0}, {-15, 0, 0}, 0.0f, 2)
      .swing("RightUpperLeg", {-5, 0, 0}, {-15, 0, 0}, 0.5f, 2)
      .swing("LeftLowerLeg", {15, 0, 0}, {15, 0, 0}, 0.0f, 2)
      .swing("RightLowerLeg", {15, 0, 0}, {15, 0, 0}, 0.5f, 2)
      .swing("Spine", {12, -10, 0}, {0, 0, 4}, 0.0f, 2)
      .swing("Head", {8, -20, 0}, {0, 0, 0})
      .swing("LeftUpperArm", {-78, 0, -5}, {0, 0, 0})
      .swing("RightUpperArm", {-72, 0, 8}, {0, 0, 0})
      .build();
}

}  // namespace

std::vector<Clip> buildHumanoidClips() {
  std::vector<Clip> out;
  out.push_back(humanIdle());
  out.push_back(humanGait("Humanoid Walk", 1.0f, 1.4f, {25, 0, 40, 20, -15, 3, 0.025f}));
  out.push_back(humanGait("Humanoid Run", 0.7f, 3.6f, {45, -10, 80, 35, -85, 12, 0.05f}));
  out.push_back(zombieIdle());
  out.push_back(zombieIdleHunched());
  out.push_back(zombieGait("Zombie Walk", 1.6f, 0.75f, {18, 0, 30, 6, -10, 12, 0.03f}));
  out.push_back(zombieGait("Zombie Run", 0.8f, 2.8f, {38, -8, 75, 25, -20, 22, 0.05f}));
  out.push_back(zombieTurnLeft());
  addHumanoidActions(out);
  return out;
}

}  // namespace eng
