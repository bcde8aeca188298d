#pragma once
// Math helpers with the exact conventions game code relies on. Angles in degrees.
#include <algorithm>

#include "engine/core/Types.h"

namespace eng::mathx {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
/// Linear interpolation with t clamped to [0, 1].
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
Color lerp(const Color& a, const Color& b, float t);
/// Interpolation without clamping t.
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
/// Interpolates angles in degrees along the shorter way round.
float lerpAngle(float a, float b, float t);
/// Shortest signed difference b - a in (-180, 180].
float deltaAngle(float a, float b);
/// Wraps an angle to [0, 360).
float wrap360(float deg);
/// Moves a towards b by at most maxStep.
float moveTowards(float a, float b, float maxStep);
Vec3 moveTowards(Vec3 a, Vec3 b, float maxStep);

/// Smoothing of x towards t at rate k over dt: x + (t - x) * clamp(dt * k, 0, 1).
inline float smoothTowards(float x, float t, float k, float dt) { return x + (t - x) * clamp01(dt * k); }
inline Vec3 smoothTowards(Vec3 x, Vec3 t, float k, float dt) { return x + (t - x) * clamp01(dt * k); }

/// Critically damped spring towards target; velocity is kept by the caller.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed = 1e30f);

/// Rotation from Euler angles: about z first, then x, then y.
Quat euler(Vec3 deg);
inline Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
/// Euler angles of a rotation (inverse of euler()), each wrapped to [0, 360).
Vec3 eulerOf(const Quat& q);
/// Rotation of `deg` degrees about `axis`.
Quat angleAxis(float deg, Vec3 axis);
/// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
/// Rotation taking direction a onto direction b.
Quat fromToRotation(Vec3 a, Vec3 b);
/// Normalised linear interpolation, t clamped.
Quat nlerp(const Quat& a, const Quat& b, float t);
/// Spherical interpolation, t clamped.
Quat slerp(const Quat& a, const Quat& b, float t);
/// Rotates a towards b by at most maxDeg degrees.
Quat rotateTowards(const Quat& a, const Quat& b, float maxDeg);
/// Angle in degrees between two rotations.
float angle(const Quat& a, const Quat& b);

/// Unsigned angle between two directions in [0, 180].
float angle(Vec3 a, Vec3 b);
/// Angle from a to b about axis, in (-180, 180].
float signedAngle(Vec3 a, Vec3 b, Vec3 axis);
/// Normalised vector, or zero for a (near) zero vector.
Vec3 normalizeSafe(Vec3 v);
float length(Vec3 v);
float distance(Vec3 a, Vec3 b);
/// v with its length limited to maxLen.
Vec3 clampLength(Vec3 v, float maxLen);
/// Projection of v on the plane with the given normal.
Vec3 projectOnPlane(Vec3 v, Vec3 normal);
/// True when every component is finite.
bool finite(Vec3 v);
bool finite(const Quat& q);

}  // namespace eng::mathx
