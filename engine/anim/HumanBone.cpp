/*
 * Maps humanoid bones to object names and back through one table indexed by enum value, and finds
 * a bone's opposite side by editing the text.
 */
#include "engine/anim/HumanBone.h"

#include <array>

namespace eng {

namespace {
// Keep the enum's order, since the value is the index; a forgotten entry still compiles and leaves
// an empty name at the end.
constexpr std::array<std::string_view, static_cast<int>(HumanBone::Count)> kNames = {
    "Hips",          "Spine",         "Chest",        "Neck",         "Head",
    "Jaw",           "LeftUpperArm",  "LeftLowerArm", "LeftHand",     "RightUpperArm",
    "RightLowerArm", "RightHand",     "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",
    "RightUpperLeg", "RightLowerLeg", "RightFoot"};

bool replaceFirst(std::string& s, std::string_view from, std::string_view to) {
  const auto at = s.find(from);
  if (at == std::string::npos) return false;
  s.replace(at, from.size(), to);
  return true;
}
}  // namespace

std::string_view humanBoneName(HumanBone bone) {
  const auto i = static_cast<std::size_t>(bone);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<HumanBone> humanBoneFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<HumanBone>(i);
  return std::nullopt;
}

std::string mirrorBoneName(std::string_view name) {
  std::string s(name);
  // The second swap runs only when no "Left" was found, otherwise "LeftHand" would become
  // "RightHand" and turn straight back.
  if (!replaceFirst(s, "Left", "Right")) replaceFirst(s, "Right", "Left");
  return s;
}

}  // namespace eng
