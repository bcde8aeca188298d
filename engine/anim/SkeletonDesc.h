#pragma once
// Procedural skeletons as data: bones (name, parent, offset from the parent) and the limb shape
// drawn on each bone. SkeletonBuilder turns one into scene objects, one per bone, so renderers
// and ragdoll bodies can sit on bones. Rest rotations are all identity; the character faces +z.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

/// Which colour of a SkeletonStyle a limb is painted with.
enum class LimbPaint { Skin, Top, Bottom, Feet };

/// A primitive drawn on a bone, in the bone's frame.
struct LimbShape {
  /// "box", "capsule" (along y) or "sphere".
  std::string mesh = "box";
  /// Centre of the shape relative to the bone (metres).
  Vec3 center{0};
  /// Full size in metres (a capsule: diameter, length including caps, diameter).
  Vec3 extent{0.1f};
  LimbPaint paint = LimbPaint::Skin;
};

struct BoneDesc {
  std::string name;
  /// Index of the parent bone; -1 for a bone directly under the character's root.
  int parent = -1;
  /// Position relative to the parent (metres).
  Vec3 offset{0};
  std::optional<LimbShape> limb;
};

struct SkeletonDesc {
  std::string name;
  /// Parents come before their children.
  std::vector<BoneDesc> bones;

  /// Index of a bone by name, -1 when absent.
  int find(std::string_view bone) const;
  /// A 1.83 m humanoid: Hips, Spine, Chest, Neck, Head, Jaw, arms and legs (HumanBone names).
  static const SkeletonDesc& humanoid();
  /// A dog about 0.5 m at the shoulder and 0.75 m at the head: Hips, Spine, Chest, Neck, Head, Jaw, Tail and four
  /// legs (FrontLeftUpperLeg, FrontLeftLowerLeg, FrontLeftPaw, BackLeft..., ...Right...).
  static const SkeletonDesc& quadruped();
};

/// Colours of a character's limbs.
struct SkeletonStyle {
  Color skin{0.45f, 0.55f, 0.38f};
  Color top{0.35f, 0.30f, 0.25f};
  Color bottom{0.20f, 0.22f, 0.30f};
  Color feet{0.15f, 0.12f, 0.10f};

  Color of(LimbPaint p) const;
  static SkeletonStyle zombie();
  static SkeletonStyle soldier();
  static SkeletonStyle dog();
};

}  // namespace eng
