/*
 * Bends an already posed skeleton by rotating its transforms in world space. Both public methods
 * clamp their weights to 0..1 and turn bones through rotateWorld(), which drops turns that are
 * tiny or have no usable axis. Positions are read back from the transforms between steps, so the
 * order of the rotations counts.
 */
#include "engine/anim/IKSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {
constexpr float kEps = 1e-4f;

// Both vectors must have unit length. The clamp keeps a dot product such as 1.0000001 from making
// acos return NaN.
float angleBetween(Vec3 a, Vec3 b) { return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)); }

// Rotates a transform about a world axis by `radians`.
void rotateWorld(Transform& t, Vec3 axis, float radians) {
  if (std::abs(radians) < 1e-6f || glm::length(axis) < kEps) return;
  t.setRotation(glm::angleAxis(radians, glm::normalize(axis)) * t.rotation());
}

// Turns `bone` so that `forward` (its current world forward) moves towards `dir`, by `fraction`
// of the way, at most `maxRadians`.
void turnTowards(Transform& bone, Vec3 forward, Vec3 dir, float fraction, float maxRadians) {
  // The limit applies before the fraction: 120 degrees off with a limit of 90 and a fraction of
  // 0.5 turns 45 degrees, not 60.
  const float full = angleBetween(forward, dir);
  const Vec3 axis = glm::cross(forward, dir);
  rotateWorld(bone, axis, std::min(full, maxRadians) * fraction);
}
}  // namespace

void IKSolver::lookAt(Transform* chest, Transform& head, const IKRequest& r) {
  const float w = std::clamp(r.lookAtWeight, 0.0f, 1.0f);
  if (w <= 0) return;
  const float maxAngle = mathx::kPi * (1 - std::clamp(r.clampWeight, 0.0f, 1.0f));
  if (chest && r.bodyWeight > 0) {
    const Vec3 dir = mathx::normalizeSafe(r.lookAtPosition - chest->position());
    if (glm::length(dir) > 0) turnTowards(*chest, chest->forward(), dir, w * std::clamp(r.bodyWeight, 0.0f, 1.0f) * 0.5f, maxAngle);
  }
  // Measured after the chest has turned, so a head carried by the chest only makes up what is
  // left.
  const Vec3 dir = mathx::normalizeSafe(r.lookAtPosition - head.position());
  if (glm::length(dir) > 0) turnTowards(head, head.forward(), dir, w * std::clamp(r.headWeight, 0.0f, 1.0f), maxAngle);
}

void IKSolver::twoBone(Transform& upper, Transform& lower, Transform& end, Vec3 target, float weight,
                       const Quat& rotation, float rotationWeight, Vec3 bendHint) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  if (w > 0) {
    const Vec3 a = upper.position(), b = lower.position(), c = end.position();
    const Vec3 t = mathx::lerp(c, target, w);
    const float lab = glm::length(b - a), lcb = glm::length(c - b);
    if (lab > kEps && lcb > kEps) {
      // Keeps the triangle solvable: with bones of 0.3 each and a target 0.9 away the reach
      // becomes 0.5999, so the limb ends almost straight.
      const float lat = std::clamp(glm::length(t - a), kEps, lab + lcb - kEps);
      Vec3 bendAxis = glm::cross(c - a, b - a);
      if (glm::length(bendAxis) < kEps) bendAxis = glm::cross(c - a, bendHint);
      if (glm::length(bendAxis) < kEps) bendAxis = glm::cross(c - a, kForward);
      bendAxis = glm::normalize(bendAxis);

      // Open or close the middle joint to the length the target needs (law of cosines).
      const float acab0 = angleBetween(mathx::normalizeSafe(c - a), mathx::normalizeSafe(b - a));
      const float babc0 = angleBetween(mathx::normalizeSafe(a - b), mathx::normalizeSafe(c - b));
      // With lab 3, lcb 4 and lat 5 the angle at the upper joint becomes acos(0.6), about 53
      // degrees, and the one at the middle joint 90.
      const float acab1 = std::acos(std::clamp((lcb * lcb - lab * lab - lat * lat) / (-2 * lab * lat), -1.0f, 1.0f));
      const float babc1 = std::acos(std::clamp((lat * lat - lab * lab - lcb * lcb) / (-2 * lab * lcb), -1.0f, 1.0f));
      rotateWorld(upper, bendAxis, acab1 - acab0);
      rotateWorld(lower, bendAxis, babc1 - babc0);

      // Swing the whole limb so that the end lies on the line to the target.
      const Vec3 c1 = end.position();
      const Vec3 from = mathx::normalizeSafe(c1 - a), to = mathx::normalizeSafe(t - a);
      rotateWorld(upper, glm::cross(from, to), angleBetween(from, to));
    }
  }
  // Comes last because bending the limb also turns the end along with it.
  const float rw = std::clamp(rotationWeight, 0.0f, 1.0f);
  if (rw > 0) end.setRotation(mathx::slerp(end.rotation(), rotation, rw));
}

}  // namespace eng
