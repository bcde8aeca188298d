/*
 * Geometry shared by the scans and the aiming: a cone and ray test, view cone edges and a target's
 * aim point.
 */
#include "shooterai/ShooterAIConventions.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace shooterai {

Sighting sight(eng::Vec3 origin, eng::Vec3 forward, const eng::SceneObject& target, float angle, eng::LayerMask obstacleMask) {
  const eng::Vec3 toTarget = target.transform().position() - origin;
  const eng::Vec3 d = eng::mathx::normalizeSafe(toTarget);
  // The cone reaches half the angle to each side: 90 accepts directions less than 45 degrees off,
  // and 0 accepts nothing.
  if (!(eng::mathx::angle(forward, d) < angle * 0.5f)) return Sighting::OutOfView;
  eng::RayHit hit;
  if (eng::physics::raycast(origin, d, hit, eng::mathx::length(toTarget), obstacleMask)) return Sighting::Hidden;
  return Sighting::InView;
}

eng::Vec3 coneEdge(float angle, float yaw) {
  // Yaw turns from +z towards +x: a sum of 0 gives (0, 0, 1), 90 gives (1, 0, 0).
  const float a = (angle + yaw) * eng::mathx::kDeg2Rad;
  return {std::sin(a), 0, std::cos(a)};
}

eng::Vec3 bodyCentre(const eng::SceneObject& target) {
  for (const eng::Collider* c : target.componentsOfType<eng::Collider>())
    if (!c->isTrigger() && c->enabled()) return c->bounds().center;
  return target.transform().position();
}

}  // namespace shooterai
