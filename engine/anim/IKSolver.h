#pragma once
// Inverse kinematics on a posed skeleton: head look-at and two-bone limb goals. Runs after the
// pose is written, so it bends the animated pose rather than replacing it.
#include <array>
#include <utility>
#include <vector>

#include "engine/anim/HumanBone.h"
#include "engine/core/Types.h"

namespace eng {

class Transform;

enum class IKGoal { LeftHand, RightHand, LeftFoot, RightFoot };

/// What behaviours ask for during one layer's inverse-kinematics pass.
struct IKRequest {
  struct Goal {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float positionWeight = 0;  // 0..1
    float rotationWeight = 0;  // 0..1
  };
  Vec3 lookAtPosition{0};
  float lookAtWeight = 0;  // 0..1 overall
  float bodyWeight = 0;    // share of the turn taken by the chest
  float headWeight = 1;    // share taken by the head
  float clampWeight = 0.5f;  // 0 = no limit, 1 = no turn at all; 0.5 limits the head to 90 degrees
  std::array<Goal, 4> goals{};
  std::vector<std::pair<HumanBone, Quat>> boneLocalRotations;

  /// Back to no request; the bone list keeps its storage for the next pass.
  void clear() {
    std::vector<std::pair<HumanBone, Quat>> bones = std::move(boneLocalRotations);
    bones.clear();
    *this = IKRequest{};
    boneLocalRotations = std::move(bones);
  }
};

class IKSolver {
 public:
  /// Turns `chest` (may be null) and `head` towards the requested look-at position.
  static void lookAt(Transform* chest, Transform& head, const IKRequest& r);
  /// Bends upper/lower so that `end` reaches `target` (by `weight`), keeping the limb's bend
  /// plane, or using `bendHint` (a world direction the middle joint should point to) when the
  /// limb is straight. Then blends the end's world rotation towards `rotation` by `rotationWeight`.
  static void twoBone(Transform& upper, Transform& lower, Transform& end, Vec3 target, float weight, const Quat& rotation,
                      float rotationWeight, Vec3 bendHint);
};

}  // namespace eng
