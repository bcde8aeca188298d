#pragma once
// A quick, conservative look at whether a ray can meet a collision object's shape, taken before
// Bullet's own ray test of that object: boxes, spheres and capsules (alone or as the children of
// a compound) are tested exactly with a slack; any other shape always may be met.
#include <btBulletCollisionCommon.h>

namespace eng::detail {

/// False only when the segment from `from` along the unit direction `dir` for `length` passes
/// farther than a few centimetres from the object's shape, where Bullet's test finds no hit.
bool rayMayReach(const btCollisionObject& object, const btVector3& from, const btVector3& dir, btScalar length);

}  // namespace eng::detail
