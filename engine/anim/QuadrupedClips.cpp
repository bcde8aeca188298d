// Dog clips for QuadrupedSkeleton. Leg angles as for the humanoid: x < 0 swings a leg forward,
// x > 0 bends the lower leg back; Neck x > 0 lowers the head, Jaw x > 0 opens the mouth.
#include "engine/anim/BuiltinClips.h"
#include "engine/anim/ClipBuilder.h"

namespace eng {

namespace {

// Serves both as the zero middle of a swing or sway and as the unmoved hip position in the keyed
// clips.
const Vec3 kStill{0};

// Equal values move legs together, and values 0.5 apart move them in opposition.
struct LegPhases {
  float frontLeft, frontRight, backLeft, backRight;  // fraction of the cycle
};

// Adds the four-legged gait shared by walk() and run(), and returns the builder so that the caller
// can chain further parts onto it.
ClipBuilder& legs(ClipBuilder& b, const LegPhases& p, float swing, float bend) {
  const auto leg = [&](const char* upper, const char* lower, float phase) {
    // The lower leg gets half of bend as its middle and half as its swing, so a bend of 30 moves
    // it between 0 and 30 and never forward past straight. It is offset from the upper leg by a
    // quarter of a cycle.
    b.swing(upper, kStill, {swing, 0, 0}, phase).swing(lower, {bend * 0.5f, 0, 0}, {bend * 0.5f, 0, 0}, phase - 0.25f);
  };
  leg("FrontLeftUpperLeg", "FrontLeftLowerLeg", p.frontLeft);
  leg("FrontRightUpperLeg", "FrontRightLowerLeg", p.frontRight);
  leg("BackLeftUpperLeg", "BackLeftLowerLeg", p.backLeft);
  leg("BackRightUpperLeg", "BackRightLowerLeg", p.backRight);
  return b;
}

// Lists the bones explicitly at zero so that each key built on it also resets the bones it does
// not mention. Without this a bone posed in one key would have nothing to bring it back in the
// next.
const KeyPose kNeutral = {{"Hips", {}},  {"Spine", {}},           {"Chest", {}},              {"Neck", {}},
                          {"Head", {}},  {"Jaw", {}},             {"Tail", {}},               {"FrontLeftUpperLeg", {}},
                          {"FrontRightUpperLeg", {}},             {"BackLeftUpperLeg", {}},   {"BackRightUpperLeg", {}},
                          {"FrontLeftLowerLeg", {}},              {"FrontRightLowerLeg", {}}, {"BackLeftLowerLeg", {}},
                          {"BackRightLowerLeg", {}}};

// The tail and jaw repeat 3 and 2 times per loop; whole counts let the end of the clip meet its
// start.
Clip idle() {
  return ClipBuilder("Dog Idle", 2.0f, true)
      .sway("Chest", kStill, {0, 0.005f, 0})
      .swing("Tail", {-20, 0, 0}, {0, 25, 0}, 0.0f, 3)
      .swing("Head", kStill, {3, 6, 0})
      .swing("Jaw", {8, 0, 0}, {4, 0, 0}, 0.0f, 2)
      .build();
}

// A trot: diagonal legs together.
Clip walk() {
  ClipBuilder b("Dog Walk", 0.8f, true);
  // At 1.3 per second the 0.8 second cycle covers 1.04, so speed, length and leg swing should be
  // changed together to keep the feet from sliding.
  b.velocity({0, 0, 1.3f});
  legs(b, {0.0f, 0.5f, 0.5f, 0.0f}, 22, 30)
      .swing("Head", kStill, {4, 0, 0}, 0.0f, 2)
      .swing("Tail", {-10, 0, 0}, {0, 20, 0}, 0.0f, 2)
      .sway("Hips", kStill, {0, 0.015f, 0}, 0.25f, 2);
  return b.build();
}

// A gallop: front pair then back pair, the spine flexing once per stride.
Clip run() {
  ClipBuilder b("Dog Run", 0.5f, true);
  b.velocity({0, 0, 5.5f});
  // Within each pair the legs are 0.08 of a cycle apart, which is 0.04 seconds here, and the back
  // pair follows half a cycle after the front.
  legs(b, {0.0f, 0.08f, 0.5f, 0.58f}, 45, 55)
      .swing("Spine", kStill, {10, 0, 0})
      .swing("Head", {-5, 0, 0}, {8, 0, 0}, 0.25f)
      .swing("Tail", {10, 0, 0}, {15, 0, 0}, 0.5f)
      .sway("Hips", kStill, {0, 0.05f, 0}, 0.0f, 2);
  return b.build();
}

// Crouch, lunge with the jaw open, snap shut.
Clip bite() {
  ClipBuilder b("Dog Bite", 0.7f, false);
  b.pose(0.0f, kNeutral).move(0.0f, "Hips", kStill);
  // The hips first sink and shift back by 0.05, then go 0.1 forward in the next key, which makes
  // the lunge.
  b.pose(0.2f, kNeutral + KeyPose{{"Neck", {20, 0, 0}}, {"Head", {-10, 0, 0}}}).move(0.2f, "Hips", {0, -0.05f, -0.05f});
  b.pose(0.35f, kNeutral + KeyPose{{"Neck", {-15, 0, 0}}, {"Head", {25, 0, 0}}, {"Jaw", {35, 0, 0}},
                                   {"FrontLeftUpperLeg", {-20, 0, 0}}, {"FrontRightUpperLeg", {-20, 0, 0}}})
      .move(0.35f, "Hips", {0, 0.03f, 0.1f});
  // The jaw is left out and so returns to the neutral zero, closing from 35 degrees within 0.1
  // seconds. The hips have no key here and travel back from 0.35 to 0.7.
  b.pose(0.45f, kNeutral + KeyPose{{"Neck", {-10, 0, 0}}, {"Head", {15, 0, 0}}});
  b.pose(0.7f, kNeutral).move(0.7f, "Hips", kStill);
  return b.build();
}

// The recoil peaks after 0.1 seconds and takes the other 0.4 to fade. Beginning and ending in the
// neutral pose lets it return to the other clips without a leftover offset.
Clip hit() {
  ClipBuilder b("Dog Hit", 0.5f, false);
  b.pose(0.0f, kNeutral).move(0.0f, "Hips", kStill);
  b.pose(0.1f, kNeutral + KeyPose{{"Head", {-25, 20, 0}}, {"Spine", {0, -10, 10}}, {"Chest", {0, -10, 0}},
                                  {"Tail", {30, 0, 0}}})
      .move(0.1f, "Hips", {0.05f, 0, 0});
  b.pose(0.5f, kNeutral).move(0.5f, "Hips", kStill);
  return b.build();
}

// The legs give way and the dog rolls onto its side.
Clip death() {
  ClipBuilder b("Dog Death", 1.2f, false);
  b.pose(0.0f, kNeutral).move(0.0f, "Hips", kStill);
  b.pose(0.3f, kNeutral + KeyPose{{"FrontLeftUpperLeg", {-10, 0, 0}}, {"FrontRightUpperLeg", {-10, 0, 0}},
                                  {"FrontLeftLowerLeg", {20, 0, 0}}, {"FrontRightLowerLeg", {20, 0, 0}}, {"Neck", {15, 0, 0}}})
      .move(0.3f, "Hips", {0, -0.1f, 0});
  // Rolling the hips by 85 degrees about z lays the whole body over, since the other bones hang
  // below them.
  const KeyPose down = kNeutral + KeyPose{{"Hips", {0, 0, 85}},
                                          {"Head", {20, 0, 0}},
                                          {"FrontLeftUpperLeg", {-30, 0, 0}},
                                          {"FrontRightUpperLeg", {-30, 0, 0}},
                                          {"BackLeftUpperLeg", {20, 0, 0}},
                                          {"BackRightUpperLeg", {20, 0, 0}}};
  // The same pose is keyed twice so that the body holds still from 0.85 on while the hips settle
  // by a last 0.01. There is no neutral key at the end, so the dog stays down.
  b.pose(0.85f, down).pose(1.2f, down).move(0.85f, "Hips", {-0.1f, -0.33f, 0}).move(1.2f, "Hips", {-0.12f, -0.34f, 0});
  return b.build();
}

}  // namespace

// Builds new clips on each call and returns them by value, so the caller owns them.
std::vector<Clip> buildQuadrupedClips() {
  std::vector<Clip> out;
  out.push_back(idle());
  out.push_back(walk());
  out.push_back(run());
  out.push_back(bite());
  out.push_back(hit());
  out.push_back(death());
  return out;
}

}  // namespace eng
