#pragma once
// The humanoid bones that game code looks up by meaning rather than by object name. A skeleton
// names its bone objects after these (see HumanoidSkeleton), so lookup is by name.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class HumanBone {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  Jaw,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
  Count
};

/// Object name of a bone ("Hips", "LeftHand", ...).
std::string_view humanBoneName(HumanBone bone);
/// The bone with this object name, if any.
std::optional<HumanBone> humanBoneFromName(std::string_view name);
/// The name of the same bone on the other side ("LeftHand" <-> "RightHand"); the name itself
/// when it has no side.
std::string mirrorBoneName(std::string_view name);

}  // namespace eng
