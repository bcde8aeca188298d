#include "engine/physics/detail/RayReach.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {

namespace {

// Bullet's convex ray test reports a hit once the ray comes within about a centimetre of the
// shape (its distance tolerance); a ray that stays this far off can give none.
constexpr btScalar kSlack = 0.05f;

struct Segment {
  btVector3 from, dir;
  btScalar length;
};

Segment toLocal(const Segment& s, const btTransform& world) {
  return {world.invXform(s.from), world.getBasis().transpose() * s.dir, s.length};
}

// The slab test against the box of these half extents around the origin.
bool meetsBox(const Segment& s, const btVector3& half) {
  btScalar enter = -kSlack, leave = s.length + kSlack;
  for (int i = 0; i < 3; ++i) {
    const btScalar lo = -half[i] - kSlack, hi = half[i] + kSlack;
    if (std::fabs(s.dir[i]) < btScalar(1e-9)) {
      if (s.from[i] < lo || s.from[i] > hi) return false;
      continue;
    }
    btScalar t0 = (lo - s.from[i]) / s.dir[i], t1 = (hi - s.from[i]) / s.dir[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

btScalar distanceToPoint(const Segment& s, const btVector3& p) {
  const btScalar t = std::clamp((p - s.from).dot(s.dir), btScalar(0), s.length);
  return (s.from + s.dir * t - p).length();
}

// Distance between the segment and the axis segment from -h to +h along `axis` (local space).
btScalar distanceToAxis(const Segment& s, int axis, btScalar h) {
  btVector3 a(0, 0, 0), b(0, 0, 0);
  a[axis] = -h;
  b[axis] = h;
  // Closest points of two segments, clamped (the usual parametric solution).
  const btVector3 d1 = s.dir * s.length, d2 = b - a, r = s.from - a;
  const btScalar aa = d1.dot(d1), ee = d2.dot(d2), f = d2.dot(r);
  const btScalar c = d1.dot(r), bb = d1.dot(d2), denom = aa * ee - bb * bb;
  btScalar sc = denom > btScalar(1e-12) ? std::clamp((bb * f - c * ee) / denom, btScalar(0), btScalar(1)) : btScalar(0);
  btScalar tc = ee > btScalar(1e-12) ? (bb * sc + f) / ee : btScalar(0);
  if (tc < 0) {
    tc = 0;
    sc = aa > btScalar(1e-12) ? std::clamp(-c / aa, btScalar(0), btScalar(1)) : btScalar(0);
  } else if (tc > 1) {
    tc = 1;
    sc = aa > btScalar(1e-12) ? std::clamp((bb - c) / aa, btScalar(0), btScalar(1)) : btScalar(0);
  }
  return ((s.from + d1 * sc) - (a + d2 * tc)).length();
}

bool meetsShape(const btCollisionShape& shape, const btTransform& world, const Segment& s) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return meetsBox(toLocal(s, world), static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
    case SPHERE_SHAPE_PROXYTYPE:
      return distanceToPoint(s, world.getOrigin()) <= static_cast<const btSphereShape&>(shape).getRadius() + kSlack;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      return distanceToAxis(toLocal(s, world), capsule.getUpAxis(), capsule.getHalfHeight()) <=
             capsule.getRadius() + kSlack;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (meetsShape(*compound.getChildShape(i), world * compound.getChildTransform(i), s)) return true;
      return false;
    }
    default:
      return true;
  }
}

}  // namespace

bool rayMayReach(const btCollisionObject& object, const btVector3& from, const btVector3& dir, btScalar length) {
  const btCollisionShape* shape = object.getCollisionShape();
  return !shape || meetsShape(*shape, object.getWorldTransform(), {from, dir, length});
}

}  // namespace eng::detail
