/*
 * Finds targets on a timer and passes them to the chase. The search coroutine calls the scan,
 * which rebuilds the list of visible targets from an overlap sphere, drops what lies outside the
 * cone, and casts a ray at the rest. A target in clear view goes to the chase; one behind an
 * obstacle only updates the last player position. Scan, sensor and view direction need the state
 * manager set first and do nothing useful without it.
 */
#include "zombies/ZombieSightBehaviour.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieConventions.h"

void ZombieSightBehaviour::fields(eng::FieldVisitor& v) {
  v("targetsToDetect", targetsToDetect);
  v("Range", Range);
  v("Angle", Angle);
  v("SearchIterationTime", SearchIterationTime);
  v("targetMask", targetMask);
  v("obstacleMask", obstacleMask);
}

void ZombieSightBehaviour::CreateSensorTrigger() {
  MorviZombieStateManager* m = _stateManager.get();
  if (!m) return;
  eng::SceneObject& sensor = m->scene().create("Sensor Trigger", &m->transform());
  auto& sphere = sensor.addComponent<eng::SphereCollider>();
  // The radius is taken once here: a later change of `Range` alters the scan but not this sphere.
  sphere.setRadius(Range);
  sphere.setTrigger(true);
  sensor.transform().setLocalPosition(eng::Vec3(0));
  sensor.transform().setLocalRotation(eng::kIdentity);
  sensor.setLayer(zombies::kSensorLayer);
}

eng::Routine ZombieSightBehaviour::SearchTargetsCoroutine() {
  for (;;) {
    co_await eng::seconds(SearchIterationTime);
    SearchVisibleTarget();
  }
}

void ZombieSightBehaviour::SearchVisibleTarget() {
  // Cleared before the early return, so a dead zombie keeps no old targets.
  visibleTargets.clear();
  MorviZombieStateManager* m = _stateManager.get();
  // A dead zombie looks for nothing: its scans must not wake it up again.
  if (!m || m->isDead()) return;
  const eng::Transform& self = m->transform();
  const eng::Vec3 origin = self.position();
  eng::physics::overlapSphere(origin, Range, inRange_, targetMask);
  for (eng::Collider* collider : inRange_) {
    eng::SceneObject& c = collider->object();
    const eng::Vec3 toTarget = c.transform().position() - origin;
    const eng::Vec3 d = eng::mathx::normalizeSafe(toTarget);
    // `Angle` is the full cone: 90 accepts less than 45 to either side, and 0 accepts nothing.
    if (!(eng::mathx::angle(self.forward(), d) < Angle * 0.5f)) continue;
    eng::RayHit hit;
    // The ray ends at the target's position, so an obstacle behind it does not hide it.
    if (eng::physics::raycast(origin, d, hit, eng::mathx::length(toTarget), obstacleMask)) {
      m->SetLastPlayerPositionVector(&c);
      continue;
    }
    visibleTargets.emplace_back(&c);
    m->chaseBehaviour.CanChaseThisTarget(&c);
  }
}

eng::Vec3 ZombieSightBehaviour::DirFromAngle(float angle, bool isAngleGlobal) const {
  const MorviZombieStateManager* m = _stateManager.get();
  if (!m) return eng::Vec3(0);
  if (!isAngleGlobal) angle += m->transform().eulerAngles().y;
  const float a = angle * eng::mathx::kDeg2Rad;
  // Angle 0 points along +z and 90 along +x, hence sine for x.
  return {std::sin(a), 0, std::cos(a)};
}

eng::Vec3 ZombieSightBehaviour::RandomNavmeshPoint(eng::Vec3 fromPos, float randomRange, int) const {
  const eng::Vec3 wanted = fromPos + eng::rng().insideUnitSphere() * randomRange;
  eng::Vec3 onMesh;
  const eng::NavSystem* nav = eng::NavSystem::current();
  if (nav && nav->nearest(wanted, randomRange, onMesh)) return onMesh;
  return fromPos;
}
