/*
 * Places a local shape in the world with its object's pose, then answers bounds, closest point,
 * containment, triangles and volume from the result. Resolving fills the fields of the shape's own
 * kind, and each query switches on that kind. Spheres and capsules are handled as a core point or
 * segment with a radius around it. A resolved mesh points at the collider's triangle list and
 * doesn't copy it, so it must not outlive that list.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Tessellation of round shapes for navigation input: coarse is enough for walkable surfaces.
constexpr int kRoundSegments = 12;
constexpr int kRoundRings = 6;

Vec3 axisVector(int axis) {
  Vec3 v{0};
  v[std::clamp(axis, 0, 2)] = 1;
  return v;
}

// Turns a capsule's own frame (length along y) onto each local axis.
const Quat& capsuleFrame(int axis) {
  static const Quat frames[3] = {mathx::fromToRotation(Vec3(0, 1, 0), Vec3(1, 0, 0)), kIdentity,
                                 mathx::fromToRotation(Vec3(0, 1, 0), Vec3(0, 0, 1))};
  // The middle frame is the identity because a capsule already lies along y. The clamp matches
  // axisVector, so an axis of 5 means z in both.
  return frames[std::clamp(axis, 0, 2)];
}

Vec3 closestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A capsule without a cylinder part has both ends at one point; returning it here avoids
  // dividing zero by zero.
  if (len2 <= 0) return a;
  const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Closest point on triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
Vec3 closestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  // The tests below rule out corners and edges in turn, and the face is what remains. With a =
  // (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,0), d1 is 4, d3 is -12 and vc is -128, so edge
  // ab wins at 4 / 16 of its length: (1,0,0).
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Here p projects into the face, and va, vb and vc divided by their sum are the weights of a, b
  // and c.
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

void pushTri(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

// A sphere-swept segment tessellated as rings: lower hemisphere, cylinder, upper hemisphere.
void appendRound(std::vector<Vec3>& out, Vec3 center, const Quat& rot, float radius, float halfSegment) {
  // Without a radius nothing is appended, even when the core segment has a length.
  if (radius <= 0) return;
  auto ring = [&](float phi, float lift) {
    std::vector<Vec3> r;
    const float y = std::sin(phi) * radius + lift;
    const float rr = std::cos(phi) * radius;
    for (int s = 0; s < kRoundSegments; ++s) {
      const float th = 2 * kPi * static_cast<float>(s) / kRoundSegments;
      r.push_back(center + rot * Vec3(std::cos(th) * rr, y, std::sin(th) * rr));
    }
    return r;
  };
  std::vector<std::vector<Vec3>> rings;
  for (int r = 0; r <= kRoundRings; ++r) {
    const float phi = -kPi / 2 + kPi * static_cast<float>(r) / kRoundRings;
    if (r * 2 < kRoundRings) {
      rings.push_back(ring(phi, -halfSegment));
    } else if (r * 2 > kRoundRings) {
      rings.push_back(ring(phi, halfSegment));
    } else {
      // The equator belongs to both hemispheres. A capsule gets it twice, and the gap between the
      // two rings becomes the cylinder: 8 rings, against 7 for a sphere, whose second equator
      // would only add flat triangles.
      rings.push_back(ring(phi, -halfSegment));
      if (halfSegment > 0) rings.push_back(ring(phi, halfSegment));
    }
  }
  for (std::size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < kRoundSegments; ++s) {
      // Wraps the last segment round to the first, so the ring closes without a duplicate point.
      const int n = (s + 1) % kRoundSegments;
      const Vec3 a = rings[r][s], b = rings[r][n], c = rings[r + 1][s], d = rings[r + 1][n];
      // This corner order winds both triangles counter-clockwise seen from outside, as for the box
      // faces.
      pushTri(out, a, c, b);
      pushTri(out, b, c, d);
    }
}

}  // namespace

WorldShape WorldShape::resolve(const ColliderShape& shape, const ShapePose& pose) {
  WorldShape w;
  w.kind = shape.kind;
  // Sizes use the absolute scale, so a mirrored object keeps positive extents. The centre offset
  // below uses the signed scale: a centre at x = 1 under scale -2 moves to -2.
  const Vec3 s = glm::abs(pose.scale);
  w.rotation = pose.rotation;
  w.center = pose.position + pose.rotation * (pose.scale * shape.center);
  switch (shape.kind) {
    case ShapeKind::Box:
      w.halfExtents = glm::abs(shape.size) * s * 0.5f;
      break;
    case ShapeKind::Sphere:
      w.radius = shape.radius * std::max({s.x, s.y, s.z});
      break;
    case ShapeKind::Capsule: {
      const int a = std::clamp(shape.axis, 0, 2);
      const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      w.radius = shape.radius * across;
      // The caps are part of the height, so the radius comes off each half. Radius 0.5 and height
      // 2 along y under scale (2,3,1) give radius 1 and half segment 3 - 1 = 2. A height below the
      // diameter is held at 0, which leaves a sphere.
      w.halfSegment = std::max(0.0f, shape.height * s[a] * 0.5f - w.radius);
      w.axisDir = pose.rotation * axisVector(a);
      // Adds the turn from y to the capsule's axis, so the rings of appendRound, built along y,
      // line up with axisDir.
      w.rotation = pose.rotation * capsuleFrame(a);
      break;
    }
    case ShapeKind::Mesh:
      w.triangles = shape.triangles;
      // Applies from right to left: centre offset, scale, rotation, position. The offset is thus
      // scaled and rotated just as in w.center.
      w.meshToWorld = glm::translate(Mat4(1), pose.position) * glm::mat4_cast(pose.rotation) *
                      glm::scale(Mat4(1), pose.scale) * glm::translate(Mat4(1), shape.center);
      break;
  }
  return w;
}

Bounds WorldShape::bounds() const {
  switch (kind) {
    case ShapeKind::Box:
      // The box is turned about the origin to get its extents alone; the position comes from
      // center.
      return {center, Bounds{Vec3(0), halfExtents}.transformed(glm::mat4_cast(rotation)).extents};
    case ShapeKind::Sphere:
      return {center, Vec3(radius)};
    case ShapeKind::Capsule:
      // The segment's reach on each world axis plus the radius: direction (0.6,0.8,0), half
      // segment 5 and radius 1 give extents (4,5,1).
      return {center, glm::abs(axisDir) * halfSegment + Vec3(radius)};
    case ShapeKind::Mesh: {
      // Without points the limits below would stay inverted, so an empty mesh gets a zero-size box
      // at its translated origin.
      if (!triangles || triangles->empty()) return {Vec3(meshToWorld[3]), Vec3(0)};
      Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
      for (const Vec3& v : *triangles) {
        const Vec3 p = Vec3(meshToWorld * Vec4(v, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      return Bounds::fromMinMax(lo, hi);
    }
  }
  return {};
}

Vec3 WorldShape::closestPoint(Vec3 p) const {
  switch (kind) {
    case ShapeKind::Box: {
      // In the box's own frame the closest point is a clamp on each axis, which leaves an inside
      // point where it is.
      const Vec3 local = glm::inverse(rotation) * (p - center);
      return center + rotation * glm::clamp(local, -halfExtents, halfExtents);
    }
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
      const Vec3 core = kind == ShapeKind::Sphere
                            ? center
                            : closestOnSegment(p, center - axisDir * halfSegment, center + axisDir * halfSegment);
      const Vec3 d = p - core;
      const float len = glm::length(d);
      // Besides keeping inside points, this return means that with a radius of 0 or more the
      // division below never sees a zero length.
      if (len <= radius) return p;
      return core + d * (radius / len);
    }
    case ShapeKind::Mesh: {
      if (!triangles || triangles->size() < 3) return Vec3(meshToWorld[3]);
      Vec3 best{0};
      float bestD = std::numeric_limits<float>::max();
      for (std::size_t i = 0; i + 2 < triangles->size(); i += 3) {
        const Vec3 a = Vec3(meshToWorld * Vec4((*triangles)[i], 1));
        const Vec3 b = Vec3(meshToWorld * Vec4((*triangles)[i + 1], 1));
        const Vec3 c = Vec3(meshToWorld * Vec4((*triangles)[i + 2], 1));
        const Vec3 q = closestOnTriangle(p, a, b, c);
        // Squared distances are enough for comparing, and the strict test keeps the first of
        // equally near triangles.
        const float d = glm::dot(q - p, q - p);
        if (d < bestD) {
          bestD = d;
          best = q;
        }
      }
      return best;
    }
  }
  return p;
}

bool WorldShape::contains(Vec3 p) const {
  switch (kind) {
    case ShapeKind::Box: {
      // Taking absolute values folds both sides of each axis together, so one comparison covers
      // opposite faces.
      const Vec3 local = glm::abs(glm::inverse(rotation) * (p - center));
      return glm::all(glm::lessThanEqual(local, halfExtents));
    }
    case ShapeKind::Sphere:
      // Without the radius test, a sphere of radius 0 would still contain its own centre.
      return radius > 0 && glm::length(p - center) <= radius;
    case ShapeKind::Capsule: {
      const Vec3 core = closestOnSegment(p, center - axisDir * halfSegment, center + axisDir * halfSegment);
      return radius > 0 && glm::length(p - core) <= radius;
    }
    case ShapeKind::Mesh:
      return false;
  }
  return false;
}

void WorldShape::appendTriangles(std::vector<Vec3>& out) const {
  switch (kind) {
    case ShapeKind::Box: {
      const Vec3 h = halfExtents;
      auto corner = [&](int i) {
        // Bits 0, 1 and 2 of the index pick the positive side on x, y and z, so corner 5 is (+x,
        // -y, +z).
        return center + rotation * Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
      };
      // Faces as corner index quads, wound counter-clockwise seen from outside.
      static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                           {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
      for (const auto& f : kFaces) {
        pushTri(out, corner(f[0]), corner(f[1]), corner(f[2]));
        pushTri(out, corner(f[0]), corner(f[2]), corner(f[3]));
      }
      break;
    }
    case ShapeKind::Sphere:
      appendRound(out, center, rotation, radius, 0);
      break;
    case ShapeKind::Capsule:
      appendRound(out, center, rotation, radius, halfSegment);
      break;
    case ShapeKind::Mesh:
      if (!triangles) break;
      // The bound skips an incomplete last triangle, as in closestPoint.
      for (std::size_t i = 0; i + 2 < triangles->size(); i += 3)
        pushTri(out, Vec3(meshToWorld * Vec4((*triangles)[i], 1)), Vec3(meshToWorld * Vec4((*triangles)[i + 1], 1)),
                Vec3(meshToWorld * Vec4((*triangles)[i + 2], 1)));
      break;
  }
}

float WorldShape::volume() const {
  switch (kind) {
    case ShapeKind::Box:
      return 8 * halfExtents.x * halfExtents.y * halfExtents.z;
    case ShapeKind::Sphere:
      return 4.0f / 3.0f * kPi * radius * radius * radius;
    case ShapeKind::Capsule:
      // A cylinder of length 2 * halfSegment plus the two caps, which together make one full
      // sphere.
      return kPi * radius * radius * (2 * halfSegment) + 4.0f / 3.0f * kPi * radius * radius * radius;
    case ShapeKind::Mesh:
      return 0;
  }
  return 0;
}

}  // namespace eng
