/*
 * Builds two stock skeletons as flat bone lists, plus the colour sets that paint their limbs. Each
 * list grows from the hips outwards, because a parent is looked up by name among the bones already
 * added and stored as an index. Centre-line bones go through a local add helper, while limbs that
 * come in twos go through pair(), which derives the right side from the left. Each finished
 * description is built on first request and then shared as a constant.
 */
#include "engine/anim/SkeletonDesc.h"

namespace eng {

namespace {

LimbShape limb(const char* mesh, Vec3 center, Vec3 extent, LimbPaint paint) { return {mesh, center, extent, paint}; }

// Adds a left bone and its right mirror image (offset and shape reflected across x = 0).
void pair(SkeletonDesc& d, const char* side, std::string_view parentSide, Vec3 offset, const LimbShape& shape) {
  // Left is on negative x: an offset of -0.22 stays -0.22 for the left bone and becomes 0.22 for
  // the right one.
  for (const char* s : {"Left", "Right"}) {
    const float sign = std::string_view(s) == "Left" ? 1.0f : -1.0f;
    std::string name(side);
    // The name must contain "Left", or replace() throws. It may stand anywhere, so "FrontLeftPaw"
    // also yields "FrontRightPaw".
    name.replace(name.find("Left"), 4, s);
    std::string parent(parentSide);
    // A parent on the centre line, such as "Chest", has no "Left" in it and serves both sides
    // unchanged.
    if (const auto at = parent.find("Left"); at != std::string::npos) parent.replace(at, 4, s);
    LimbShape sh = shape;
    // Only positions are mirrored; the extent is a size and stays positive.
    sh.center.x *= sign;
    d.bones.push_back({name, d.find(parent), {offset.x * sign, offset.y, offset.z}, sh});
  }
}

SkeletonDesc makeHumanoid() {
  SkeletonDesc d;
  d.name = "Humanoid";
  auto add = [&](const char* name, const char* parent, Vec3 offset, LimbShape shape) {
    // find() gives -1 for a name not yet in the list, the same value as no parent, so parents must
    // be added first or the bone lands directly under the root.
    d.bones.push_back({name, parent ? d.find(parent) : -1, offset, shape});
  };
  // Heights add up along the chain. The feet sit at 0.95 - 0.05 - 0.42 - 0.42 = 0.06, and their
  // 0.06 high box is centred 0.03 lower, so the soles touch y = 0. Changing a leg offset means
  // changing the hip height too.
  add("Hips", nullptr, {0, 0.95f, 0}, limb("box", {0, 0, 0}, {0.30f, 0.18f, 0.18f}, LimbPaint::Bottom));
  add("Spine", "Hips", {0, 0.10f, 0}, limb("box", {0, 0.10f, 0}, {0.30f, 0.22f, 0.17f}, LimbPaint::Top));
  add("Chest", "Spine", {0, 0.20f, 0}, limb("box", {0, 0.13f, 0}, {0.36f, 0.27f, 0.20f}, LimbPaint::Top));
  add("Neck", "Chest", {0, 0.27f, 0}, limb("capsule", {0, 0.04f, 0}, {0.09f, 0.12f, 0.09f}, LimbPaint::Skin));
  add("Head", "Neck", {0, 0.08f, 0}, limb("sphere", {0, 0.11f, 0.01f}, {0.22f, 0.25f, 0.23f}, LimbPaint::Skin));
  add("Jaw", "Head", {0, 0.03f, 0.05f}, limb("box", {0, -0.02f, 0.03f}, {0.12f, 0.05f, 0.08f}, LimbPaint::Skin));
  // The capsule reaches from 0.01 above the shoulder to 0.29 below it, just past the elbow at
  // 0.28, so neighbouring limbs overlap at the joint.
  pair(d, "LeftUpperArm", "Chest", {-0.22f, 0.22f, 0}, limb("capsule", {0, -0.14f, 0}, {0.10f, 0.30f, 0.10f}, LimbPaint::Top));
  pair(d, "LeftLowerArm", "LeftUpperArm", {0, -0.28f, 0},
       limb("capsule", {0, -0.13f, 0}, {0.085f, 0.28f, 0.085f}, LimbPaint::Skin));
  pair(d, "LeftHand", "LeftLowerArm", {0, -0.26f, 0}, limb("box", {0, -0.05f, 0}, {0.06f, 0.10f, 0.09f}, LimbPaint::Skin));
  pair(d, "LeftUpperLeg", "Hips", {-0.10f, -0.05f, 0},
       limb("capsule", {0, -0.21f, 0}, {0.14f, 0.44f, 0.14f}, LimbPaint::Bottom));
  pair(d, "LeftLowerLeg", "LeftUpperLeg", {0, -0.42f, 0},
       limb("capsule", {0, -0.20f, 0}, {0.11f, 0.42f, 0.11f}, LimbPaint::Bottom));
  pair(d, "LeftFoot", "LeftLowerLeg", {0, -0.42f, 0}, limb("box", {0, -0.03f, 0.05f}, {0.10f, 0.06f, 0.24f}, LimbPaint::Feet));
  return d;
}

SkeletonDesc makeQuadruped() {
  SkeletonDesc d;
  d.name = "Quadruped";
  auto add = [&](const char* name, const char* parent, Vec3 offset, LimbShape shape) {
    d.bones.push_back({name, parent ? d.find(parent) : -1, offset, shape});
  };
  // Front and back legs must both reach the ground: the hips give 0.46 - 0.04 - 0.38 = 0.04 and
  // the chest gives 0.49 - 0.07 - 0.38 = 0.04, which is exactly the paw's height.
  add("Hips", nullptr, {0, 0.46f, -0.30f}, limb("box", {0, 0, -0.02f}, {0.24f, 0.22f, 0.20f}, LimbPaint::Top));
  add("Spine", "Hips", {0, 0.02f, 0.24f}, limb("box", {0, 0, 0}, {0.22f, 0.20f, 0.29f}, LimbPaint::Top));
  add("Chest", "Spine", {0, 0.01f, 0.26f}, limb("box", {0, 0, 0.03f}, {0.26f, 0.26f, 0.24f}, LimbPaint::Top));
  add("Neck", "Chest", {0, 0.08f, 0.12f}, limb("box", {0, 0.04f, 0.05f}, {0.12f, 0.14f, 0.14f}, LimbPaint::Skin));
  add("Head", "Neck", {0, 0.10f, 0.10f}, limb("box", {0, 0.02f, 0.06f}, {0.16f, 0.14f, 0.18f}, LimbPaint::Skin));
  add("Jaw", "Head", {0, -0.04f, 0.12f}, limb("box", {0, -0.01f, 0.05f}, {0.09f, 0.04f, 0.11f}, LimbPaint::Skin));
  add("Tail", "Hips", {0, 0.06f, -0.12f}, limb("box", {0, 0, -0.12f}, {0.05f, 0.05f, 0.24f}, LimbPaint::Top));
  const LimbShape upper = limb("capsule", {0, -0.095f, 0}, {0.08f, 0.21f, 0.08f}, LimbPaint::Skin);
  const LimbShape lower = limb("capsule", {0, -0.095f, 0}, {0.06f, 0.20f, 0.06f}, LimbPaint::Skin);
  const LimbShape paw = limb("box", {0, -0.02f, 0.03f}, {0.07f, 0.04f, 0.10f}, LimbPaint::Feet);
  pair(d, "FrontLeftUpperLeg", "Chest", {-0.09f, -0.07f, 0.04f}, upper);
  pair(d, "FrontLeftLowerLeg", "FrontLeftUpperLeg", {0, -0.19f, 0}, lower);
  pair(d, "FrontLeftPaw", "FrontLeftLowerLeg", {0, -0.19f, 0}, paw);
  pair(d, "BackLeftUpperLeg", "Hips", {-0.09f, -0.04f, 0}, upper);
  pair(d, "BackLeftLowerLeg", "BackLeftUpperLeg", {0, -0.19f, 0}, lower);
  pair(d, "BackLeftPaw", "BackLeftLowerLeg", {0, -0.19f, 0}, paw);
  return d;
}

}  // namespace

int SkeletonDesc::find(std::string_view bone) const {
  // The first match wins, so a bone with a duplicate name could not be reached by name.
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == bone) return static_cast<int>(i);
  return -1;
}

const SkeletonDesc& SkeletonDesc::humanoid() {
  static const SkeletonDesc d = makeHumanoid();
  return d;
}

const SkeletonDesc& SkeletonDesc::quadruped() {
  static const SkeletonDesc d = makeQuadruped();
  return d;
}

Color SkeletonStyle::of(LimbPaint p) const {
  switch (p) {
    case LimbPaint::Skin: return skin;
    case LimbPaint::Top: return top;
    case LimbPaint::Bottom: return bottom;
    case LimbPaint::Feet: return feet;
  }
  // Reached only by a value outside the four enumerators.
  return skin;
}

// Empty braces take the member defaults, so this equals the style build() uses when given none.
SkeletonStyle SkeletonStyle::zombie() { return {}; }

SkeletonStyle SkeletonStyle::soldier() {
  // Values follow the declaration order of the members: skin, top, bottom, feet.
  return {{0.85f, 0.68f, 0.55f}, {0.33f, 0.38f, 0.22f}, {0.30f, 0.32f, 0.20f}, {0.08f, 0.08f, 0.08f}};
}

SkeletonStyle SkeletonStyle::dog() {
  return {{0.38f, 0.32f, 0.28f}, {0.30f, 0.25f, 0.22f}, {0.30f, 0.25f, 0.22f}, {0.20f, 0.17f, 0.15f}};
}

}  // namespace eng

