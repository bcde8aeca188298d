/*
 * Helpers for angles, vectors and rotations, with angles in degrees at the interface and radians
 * only inside. They keep no state; smoothDamp() has its caller hold the velocity between steps.
 * The rotation builders use normalizeSafe() and take its exact zero result as the signal to return
 * the identity.
 */
#include "engine/core/Math.h"

#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace eng::mathx {

Color lerp(const Color& a, const Color& b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float inverseLerp(float a, float b, float v) {
  // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 7.5 gives
  // -2.5 / -10 = 0.25.
  if (a == b) return 0;
  return clamp01((v - a) / (b - a));
}

float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which would leave the range [0,
  // 360).
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float deltaAngle(float a, float b) {
  float d = wrap360(b - a);
  // Takes the shorter way round: from 10 to 350 the wrapped difference 340 becomes -20. A half
  // turn stays +180.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float a, float b, float maxStep) {
  if (std::fabs(b - a) <= maxStep) return b;
  return a + (b > a ? maxStep : -maxStep);
}

Vec3 moveTowards(Vec3 a, Vec3 b, float maxStep) {
  Vec3 d = b - a;
  float len = glm::length(d);
  // The zero test prevents a division by zero when maxStep is negative.
  if (len <= maxStep || len == 0.0f) return b;
  return a + d / len * maxStep;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) for a critically damped spring: x = 1 gives 1 / 2.715, about 0.368.
  const float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float original = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits the speed by shortening the distance the spring sees. maxSpeed must not be negative, or
  // the clamp bounds would be reversed.
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * expo;
  float out = target + (change + temp) * expo;
  // Detects a step past the real target, kept in original because target was moved above. Going
  // from 0 to 10, an out of 10.2 makes both sides true, so the result snaps to 10 and the velocity
  // to 0.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = dt > 0 ? (out - original) / dt : 0;
  }
  return out;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
  // maxSpeed caps each axis by itself, so a diagonal move can be faster than one along an axis.
  return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
          smoothDamp(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
          smoothDamp(current.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}

Quat angleAxis(float deg, Vec3 axis) {
  Vec3 n = normalizeSafe(axis);
  if (n == Vec3(0)) return kIdentity;
  return glm::angleAxis(deg * kDeg2Rad, n);
}

Quat euler(Vec3 deg) {
  const Quat qx = glm::angleAxis(deg.x * kDeg2Rad, kRight);
  const Quat qy = glm::angleAxis(deg.y * kDeg2Rad, kUp);
  const Quat qz = glm::angleAxis(deg.z * kDeg2Rad, kForward);
  // Applied to a vector, the rightmost factor acts first: z, then x, then y. eulerOf() inverts
  // exactly this order.
  return glm::normalize(qy * qx * qz);
}

Vec3 eulerOf(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  const Vec3 f = q * kForward;
  const Vec3 r = q * kRight;
  const Vec3 u = q * kUp;
  float x, y, z;
  const float sx = std::clamp(-f.y, -1.0f, 1.0f);
  // Near straight up or down, y and z turn about the same axis and cannot be told apart. z is set
  // to 0 and y takes the whole turn, read from the right axis.
  if (std::fabs(sx) > 0.99999f) {
    x = sx > 0 ? 90.0f : -90.0f;
    z = 0;
    y = std::atan2(-r.z, r.x) * kRad2Deg;
  } else {
    x = std::asin(sx) * kRad2Deg;
    y = std::atan2(f.x, f.z) * kRad2Deg;
    z = std::atan2(r.y, u.y) * kRad2Deg;
  }
  return {wrap360(x), wrap360(y), wrap360(z)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  Vec3 z = normalizeSafe(forward);
  if (z == Vec3(0)) return kIdentity;
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // forward parallel to up: pick any perpendicular right axis
    x = glm::cross(std::fabs(z.y) < 0.99f ? kUp : kForward, z);
  }
  x = glm::normalize(x);
  const Vec3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(Vec3 a, Vec3 b) {
  Vec3 na = normalizeSafe(a), nb = normalizeSafe(b);
  if (na == Vec3(0) || nb == Vec3(0)) return kIdentity;
  return glm::rotation(na, nb);
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  // q and -q are the same rotation; flipping b when the dot product is negative makes the blend
  // take the short way.
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  Quat r = Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
  return glm::normalize(r);
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

float angle(const Quat& a, const Quat& b) {
  // atan2 of the relative rotation keeps small angles exact; acos of a dot near 1 cannot
  // resolve anything below about 0.06 degrees in float.
  const Quat d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
  const float s = glm::length(Vec3{d.x, d.y, d.z});
  // The absolute value treats q and -q alike and keeps the result within 0 to 180.
  return 2.0f * std::atan2(s, std::fabs(d.w)) * kRad2Deg;
}

Quat rotateTowards(const Quat& a, const Quat& b, float maxDeg) {
  const float total = angle(a, b);
  if (total <= maxDeg || total == 0.0f) return b;
  // With 90 degrees to go and maxDeg 30, t is 1/3. A negative maxDeg is clamped to 0 in slerp()
  // and stays at a.
  return slerp(a, b, maxDeg / total);
}

float angle(Vec3 a, Vec3 b) {
  const float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (den < 1e-15f) return 0;
  // Rounding can push the ratio slightly beyond 1, where acos returns NaN.
  return std::acos(std::clamp(glm::dot(a, b) / den, -1.0f, 1.0f)) * kRad2Deg;
}

float signedAngle(Vec3 a, Vec3 b, Vec3 axis) {
  const float un = angle(a, b);
  const float s = glm::dot(axis, glm::cross(a, b));
  // Positive when the turn from a to b is right-handed about axis: (1,0,0) to (0,0,1) about
  // (0,1,0) has s = -1 and gives -90.
  return s < 0 ? -un : un;
}

Vec3 normalizeSafe(Vec3 v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0);
}

float length(Vec3 v) { return glm::length(v); }
float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

Vec3 clampLength(Vec3 v, float maxLen) {
  const float len = glm::length(v);
  return len > maxLen && len > 0 ? v / len * maxLen : v;
}

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
  const float n2 = glm::dot(normal, normal);
  if (n2 < 1e-12f) return v;
  // Dividing by the squared length lets normal have any length: v (1,3,0) and normal (0,2,0) give
  // 6 / 4 = 1.5, leaving (1,0,0).
  return v - normal * (glm::dot(v, normal) / n2);
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const Quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

}  // namespace eng::mathx
