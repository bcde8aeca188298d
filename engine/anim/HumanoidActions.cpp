// Humanoid one-shots as key poses (angle conventions in HumanoidClips.cpp). Every bone a clip
// moves is keyed at its first and last key so that the pose is defined throughout.
#include "engine/anim/HumanoidActions.h"

#include "engine/anim/ClipBuilder.h"

namespace eng {

namespace {

// The rest pose, and also the list of bones that clips built on it may move. A clip that moves
// another bone, such as a hand, needs that bone added here, or it would have no key at the clip's
// start and end. It must stay above kZombieStance, which is computed from it when the program
// starts.
const KeyPose kNeutral = {{"Hips", {}},          {"Spine", {}},         {"Chest", {}},         {"Neck", {}},
                          {"Head", {}},          {"LeftUpperArm", {}},  {"LeftLowerArm", {}},  {"RightUpperArm", {}},
                          {"RightLowerArm", {}}, {"LeftUpperLeg", {}},  {"LeftLowerLeg", {}},  {"RightUpperLeg", {}},
                          {"RightLowerLeg", {}}, {"LeftFoot", {}},      {"RightFoot", {}}};

// The zombie's reaching stance, the pose its attacks start and end in.
const KeyPose kZombieStance = kNeutral + KeyPose{{"Spine", {12, 0, 0}},          {"Head", {8, 0, 0}},
                                                 {"LeftUpperArm", {-80, 0, -5}}, {"RightUpperArm", {-75, 0, 8}},
                                                 {"LeftLowerArm", {-10, 0, 0}},  {"RightLowerArm", {-10, 0, 0}}};

// A rifle held at the shoulder: right forearm forward under the stock, left arm supporting.
const KeyPose kRifleAim = {{"Chest", {0, 10, 0}},          {"Neck", {0, -5, 0}},         {"Head", {5, -5, 0}},
                           {"RightUpperArm", {-30, 0, 40}}, {"RightLowerArm", {-90, 0, 0}},
                           {"LeftUpperArm", {-70, 0, 15}},  {"LeftLowerArm", {-30, 0, 0}}};

// Serves both as a zero hip offset for move() and as a zero amplitude for swing(), where it keeps
// a bone steady at its centre angle.
const Vec3 kStill{0};

// Keys the same pose at both times, so the body rests between them. Only bone angles are covered:
// a caller that shifts the hips has to give them move() keys over the same span.
ClipBuilder& hold(ClipBuilder& b, float from, float to, const KeyPose& p) { return b.pose(from, p).pose(to, p); }

Clip zombieAttack() {
  // The last key has to match the length given here, 1.2 seconds; change both together. The same
  // holds for the other keyed clips.
  ClipBuilder b("Zombie Attack", 1.2f, false);
  // The right arm is raised by 0.4 s, then strikes down and across by 0.6 s, its z angle going
  // from 25 to -35. The chest twists from 15 to -25 degrees in the same 0.2 s, which gives the
  // blow its speed. The slower keys after it bring the zombie back to its stance.
  b.pose(0.0f, kZombieStance)
      .pose(0.4f, kZombieStance + KeyPose{{"RightUpperArm", {-160, 0, 25}}, {"RightLowerArm", {-40, 0, 0}},
                                          {"Chest", {-5, 15, 0}}, {"Spine", {5, 10, 0}}, {"LeftUpperArm", {-60, 0, -15}}})
      .pose(0.6f, kZombieStance + KeyPose{{"RightUpperArm", {-70, 0, -35}}, {"RightLowerArm", {-5, 0, 0}},
                                          {"Chest", {20, -25, 0}}, {"Spine", {18, -10, 0}}, {"Head", {15, -10, 0}}})
      .pose(0.85f, kZombieStance + KeyPose{{"RightUpperArm", {-40, 0, -25}}, {"Chest", {15, -15, 0}}})
      .pose(1.2f, kZombieStance);
  return b.build();
}

// A hit reaction: struck at `peak` seconds, the hips knocked by `hipShift`, the body drifting
// back at `drift` metres per second while the clip plays.
Clip hit(const char* name, float length, float peak, const KeyPose& struck, Vec3 hipShift, Vec3 drift) {
  ClipBuilder b(name, length, false);
  // `struck` needs to list only the bones that leave the rest pose, as kNeutral supplies the
  // others. `peak` must lie between 0 and `length`: with 0.12 and 0.7 the blow lands in 0.12 s and
  // recovery takes the remaining 0.58 s.
  b.velocity(drift).pose(0.0f, kNeutral).pose(peak, kNeutral + struck).pose(length, kNeutral);
  // The hip shift returns to zero by the end, so the lasting displacement comes from the drift
  // alone: "Hit 1" moves back 0.3 m/s for 0.7 s, which is 0.21 m.
  b.move(0.0f, "Hips", kStill).move(peak, "Hips", hipShift).move(length, "Hips", kStill);
  return b.build();
}

// Falling backwards: the knees buckle, then the body pivots about the hips onto its back.
Clip deathBackward() {
  ClipBuilder b("Death 1", 1.6f, false);
  b.pose(0.0f, kNeutral).move(0.0f, "Hips", kStill);
  b.pose(0.3f, kNeutral + KeyPose{{"Hips", {-10, 0, 0}}, {"Spine", {-10, 0, 0}}, {"LeftUpperLeg", {-20, 0, 0}},
                                  {"RightUpperLeg", {-20, 0, 0}}, {"LeftLowerLeg", {40, 0, 0}}, {"RightLowerLeg", {40, 0, 0}},
                                  {"LeftUpperArm", {-40, 0, -30}}, {"RightUpperArm", {-40, 0, 30}}})
      .move(0.3f, "Hips", {0, -0.15f, 0});
  // The hips turn by -86 degrees, almost flat on the back; deathForward uses +86 to fall the other
  // way.
  const KeyPose down = kNeutral + KeyPose{{"Hips", {-86, 0, 0}}, {"Head", {-10, 0, 0}}, {"LeftUpperLeg", {-10, 0, 0}},
                                          {"RightUpperLeg", {-10, 0, 0}}, {"LeftLowerLeg", {20, 0, 0}},
                                          {"RightLowerLeg", {20, 0, 0}}, {"LeftUpperArm", {-120, 0, -50}},
                                          {"RightUpperArm", {-120, 0, 50}}};
  // Holding the pose up to the clip's end leaves the body lying there instead of returning to
  // neutral as the hits do.
  hold(b, 0.95f, 1.6f, down);
  // While the angles are held, the hips still sink 2 cm and slide 5 cm back, so the body settles
  // rather than freezing on impact.
  b.move(0.95f, "Hips", {0, -0.8f, -0.3f}).move(1.6f, "Hips", {0, -0.82f, -0.35f});
  return b.build();
}

// Falling forwards onto the face, arms out in front.
Clip deathForward() {
  ClipBuilder b("Death 2", 1.5f, false);
  b.pose(0.0f, kNeutral).move(0.0f, "Hips", kStill);
  b.pose(0.25f, kNeutral + KeyPose{{"Hips", {10, 0, 0}}, {"Spine", {20, 0, 0}}, {"LeftUpperLeg", {-30, 0, 0}},
                                   {"RightUpperLeg", {-30, 0, 0}}, {"LeftLowerLeg", {60, 0, 0}}, {"RightLowerLeg", {60, 0, 0}}})
      .move(0.25f, "Hips", {0, -0.25f, 0.05f});
  const KeyPose down = kNeutral + KeyPose{{"Hips", {86, 0, 0}}, {"Head", {-20, 30, 0}}, {"LeftUpperLeg", {5, 0, 0}},
                                          {"RightUpperLeg", {5, 0, 0}}, {"LeftLowerLeg", {10, 0, 0}},
                                          {"RightLowerLeg", {10, 0, 0}}, {"LeftUpperArm", {-150, 0, -20}},
                                          {"RightUpperArm", {-150, 0, 20}}};
  hold(b, 0.85f, 1.5f, down);
  // Here z grows, from 0.05 to 0.35 and then 0.4, because the body falls ahead of where it stood.
  b.move(0.85f, "Hips", {0, -0.8f, 0.35f}).move(1.5f, "Hips", {0, -0.82f, 0.4f});
  return b.build();
}

// Sinking to the knees, then toppling to the left.
Clip deathCrumple() {
  ClipBuilder b("Death 3", 2.0f, false);
  // Also the base of the final pose, so the knees stay bent at 95 degrees while the body topples.
  const KeyPose kneel = kNeutral + KeyPose{{"Spine", {20, 0, 0}}, {"Head", {25, 0, 0}}, {"LeftUpperLeg", {-10, 0, 0}},
                                           {"RightUpperLeg", {-10, 0, 0}}, {"LeftLowerLeg", {95, 0, 0}},
                                           {"RightLowerLeg", {95, 0, 0}}, {"LeftUpperArm", {-10, 0, -5}},
                                           {"RightUpperArm", {-10, 0, 5}}};
  b.pose(0.0f, kNeutral).move(0.0f, "Hips", kStill);
  hold(b, 0.4f, 0.7f, kneel);
  // Equal keys at both ends keep the hips level during the 0.3 s pause on the knees. Without the
  // second one they would already be sinking towards the 1.3 s key.
  b.move(0.4f, "Hips", {0, -0.42f, 0}).move(0.7f, "Hips", {0, -0.42f, 0});
  hold(b, 1.3f, 2.0f, kneel + KeyPose{{"Hips", {0, 0, 80}}, {"Head", {10, 0, -20}}});
  b.move(1.3f, "Hips", {-0.3f, -0.78f, 0}).move(2.0f, "Hips", {-0.32f, -0.8f, 0});
  return b.build();
}

// Crouch, hands on the obstacle, legs tucked over it, land. The traversal code moves the body.
Clip zombieVault() {
  ClipBuilder b("Zombie Vault", 1.5f, false);
  // Hip offsets are relative to the body and start and end at zero, and no velocity is set,
  // because the travel over the obstacle is applied outside the clip.
  b.pose(0.0f, kZombieStance).move(0.0f, "Hips", kStill);
  b.pose(0.35f, kZombieStance + KeyPose{{"Spine", {30, 0, 0}}, {"LeftUpperLeg", {-40, 0, 0}}, {"RightUpperLeg", {-40, 0, 0}},
                                        {"LeftLowerLeg", {70, 0, 0}}, {"RightLowerLeg", {70, 0, 0}},
                                        {"LeftUpperArm", {-60, 0, -10}}, {"RightUpperArm", {-60, 0, 10}}})
      .move(0.35f, "Hips", {0, -0.25f, 0});
  // The top of the vault: thighs at -90 and knees at 110 tuck the legs, and the hips are 5 cm
  // above rest, up from 25 cm below it in the crouch.
  b.pose(0.7f, kZombieStance + KeyPose{{"Spine", {35, 0, 0}}, {"LeftUpperLeg", {-90, 0, 0}}, {"RightUpperLeg", {-90, 0, 0}},
                                       {"LeftLowerLeg", {110, 0, 0}}, {"RightLowerLeg", {110, 0, 0}},
                                       {"LeftUpperArm", {-100, 0, -15}}, {"RightUpperArm", {-100, 0, 15}},
                                       {"LeftLowerArm", {-5, 0, 0}}, {"RightLowerArm", {-5, 0, 0}}})
      .move(0.7f, "Hips", {0, 0.05f, 0});
  b.pose(1.1f, kZombieStance + KeyPose{{"Spine", {20, 0, 0}}, {"LeftUpperLeg", {-30, 0, 0}}, {"RightUpperLeg", {-30, 0, 0}},
                                       {"LeftLowerLeg", {60, 0, 0}}, {"RightLowerLeg", {60, 0, 0}},
                                       {"LeftUpperArm", {-40, 0, -10}}, {"RightUpperArm", {-40, 0, 10}}})
      .move(1.1f, "Hips", {0, -0.2f, 0});
  b.pose(1.5f, kZombieStance).move(1.5f, "Hips", kStill);
  return b.build();
}

// Kneeling over the food, tearing at it with both hands and biting twice per loop.
Clip bitingLoop() {
  // Spine, head and hips run two cycles in the 2 s loop, one bite per second, with the spine
  // rocking between 35 and 45 degrees. The arms are half a cycle apart, so the hands pull in turn.
  // Cycle counts must stay whole for the loop to join up. The hips sit at -0.42, the same height
  // as the kneel in deathCrumple.
  return ClipBuilder("Biting Loop", 2.0f, true)
      .sway("Hips", {0, -0.42f, 0.05f}, {0, 0.01f, 0}, 0.0f, 2)
      .swing("LeftUpperLeg", {-5, 0, -5}, kStill)
      .swing("RightUpperLeg", {-5, 0, 5}, kStill)
      .swing("LeftLowerLeg", {95, 0, 0}, kStill)
      .swing("RightLowerLeg", {95, 0, 0}, kStill)
      .swing("LeftFoot", {-40, 0, 0}, kStill)
      .swing("RightFoot", {-40, 0, 0}, kStill)
      .swing("Spine", {40, 0, 0}, {5, 0, 0}, 0.0f, 2)
      .swing("Chest", {15, 0, 0}, kStill)
      .swing("Neck", {5, 0, 0}, kStill)
      .swing("Head", {15, 0, 0}, {15, 5, 0}, 0.25f, 2)
      .swing("LeftUpperArm", {-55, 0, -10}, {12, 0, 0}, 0.0f)
      .swing("RightUpperArm", {-55, 0, 10}, {12, 0, 0}, 0.5f)
      .swing("LeftLowerArm", {-50, 0, 0}, {15, 0, 0}, 0.0f)
      .swing("RightLowerArm", {-50, 0, 0}, {15, 0, 0}, 0.5f)
      .build();
}

Clip rifleAim() {
  ClipBuilder b("Rifle Aim", 2.0f, true);
  // Takes its bones straight from kRifleAim, so an edit there changes the aim, fire and reload
  // clips together. Only the chest moves, by one degree either way. Hips, spine and legs are not
  // in the table and get no keys, which keeps this an upper-body clip.
  for (const BoneAngles& a : kRifleAim) b.swing(a.bone, a.euler, a.bone == "Chest" ? Vec3{1, 0, 0} : kStill);
  return b.build();
}

Clip rifleFire() {
  ClipBuilder b("Rifle Fire", 0.25f, false);
  // The kick peaks after 0.04 s and takes 0.21 s to settle. Starting and ending in kRifleAim lets
  // the shot join the aim clip without a jump.
  b.pose(0.0f, kRifleAim)
      .pose(0.04f, kRifleAim + KeyPose{{"Chest", {-4, 12, 0}}, {"RightUpperArm", {-22, 0, 32}}, {"LeftUpperArm", {-64, 0, 15}}})
      .pose(0.25f, kRifleAim);
  return b.build();
}

// Rifle lowered, left hand to the belt for a magazine, magazine in, slap, back to aim.
Clip rifleReload() {
  ClipBuilder b("Rifle Reload", 2.2f, false);
  // Chest, head and right arm keep these angles from 0.3 to 1.6 s; the keys below change only the
  // left arm on top of them.
  const KeyPose lowered = kRifleAim + KeyPose{{"Chest", {10, 0, 0}}, {"Head", {20, 0, 0}}, {"RightUpperArm", {-15, 0, 25}},
                                              {"RightLowerArm", {-70, 0, 0}}};
  // The left upper arm's x angle tells the steps apart: -20 leaving the rifle, 5 reaching back to
  // the belt, -50 and -60 bringing the magazine up, -65 for the slap, then -70 in the aim pose.
  b.pose(0.0f, kRifleAim)
      .pose(0.3f, lowered + KeyPose{{"LeftUpperArm", {-20, 0, -10}}, {"LeftLowerArm", {-60, 0, 0}}})
      .pose(0.6f, lowered + KeyPose{{"LeftUpperArm", {5, 0, -15}}, {"LeftLowerArm", {-70, 0, 0}}})
      .pose(0.9f, lowered + KeyPose{{"LeftUpperArm", {-50, 0, 10}}, {"LeftLowerArm", {-70, 0, 0}}})
      .pose(1.2f, lowered + KeyPose{{"LeftUpperArm", {-60, 0, 15}}, {"LeftLowerArm", {-40, 0, 0}}})
      .pose(1.6f, lowered + KeyPose{{"LeftUpperArm", {-65, 0, 15}}, {"LeftLowerArm", {-35, 0, 0}}})
      .pose(2.2f, kRifleAim);
  return b.build();
}

}  // namespace

// Existing entries in `out` are kept. Controller files refer to clips by name, so renaming one
// here means changing its states there too.
void addHumanoidActions(std::vector<Clip>& out) {
  out.push_back(zombieAttack());
  out.push_back(hit("Hit 1", 0.7f, 0.12f,
                    {{"Spine", {-12, 0, 0}}, {"Chest", {-15, 0, 0}}, {"Neck", {-15, 0, 0}}, {"Head", {-20, 0, 5}},
                     {"LeftUpperArm", {-30, 0, -25}}, {"RightUpperArm", {-35, 0, 25}},
                     {"LeftLowerArm", {-40, 0, 0}}, {"RightLowerArm", {-40, 0, 0}}},
                    {0, 0, -0.04f}, {0, 0, -0.3f}));
  // A blow that twists the body: the chest turns -30 degrees while the head turns 20 the other
  // way, and the drift goes sideways as well as back.
  out.push_back(hit("Hit 2", 0.7f, 0.12f,
                    {{"Spine", {0, -10, -5}}, {"Chest", {-5, -30, -10}}, {"Head", {0, 20, -10}},
                     {"LeftUpperArm", {10, 0, -30}}, {"RightUpperArm", {-40, 0, 30}}},
                    {0.03f, 0, 0}, {0.1f, 0, -0.15f}));
  // Doubles over instead of recoiling: spine and chest bend forward, the knees give by 25 degrees
  // and the hips drop 5 cm to match.
  out.push_back(hit("Hit 3", 0.9f, 0.15f,
                    {{"Spine", {30, 0, 0}}, {"Chest", {20, 0, 0}}, {"Head", {10, 0, 0}},
                     {"LeftUpperArm", {-50, 0, -10}}, {"RightUpperArm", {-50, 0, 10}},
                     {"LeftLowerArm", {-70, 0, 0}}, {"RightLowerArm", {-70, 0, 0}},
                     {"LeftUpperLeg", {-15, 0, 0}}, {"RightUpperLeg", {-15, 0, 0}},
                     {"LeftLowerLeg", {25, 0, 0}}, {"RightLowerLeg", {25, 0, 0}}},
                    {0, -0.05f, -0.05f}, {0, 0, -0.2f}));
  out.push_back(deathBackward());
  out.push_back(deathForward());
  out.push_back(deathCrumple());
  out.push_back(zombieVault());
  out.push_back(bitingLoop());
  out.push_back(rifleAim());
  out.push_back(rifleFire());
  out.push_back(rifleReload());
}

}  // namespace eng
