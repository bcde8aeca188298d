#include "shooterai/TurretAI.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "shooterai/Turret.h"
#include "zombies/ZombieConventions.h"

void TurretAI::fields(eng::FieldVisitor& v) {
  v("Range", Range);
  v("Angle", Angle);
  v("SearchIterationTime", SearchIterationTime);
  zombies::maskField(v, "targetMask", targetMask);
  zombies::maskField(v, "obstacleMask", obstacleMask);
}

void TurretAI::InitializeTurretAI(eng::SceneObject* gun, Turret& owner) {
  TurretGun.reset(gun);
  turret.reset(&owner);
}

eng::Routine TurretAI::SearchTargetsCoroutine() {
  for (;;) {
    co_await eng::seconds(SearchIterationTime);
    SearchVisibleTarget();
  }
}

void TurretAI::SearchVisibleTarget() {
  Turret* t = turret.get();
  if (!t) return;
  t->Target.reset();
  const eng::SceneObject* gun = TurretGun.get();
  if (!gun) return;
  const eng::Transform& g = gun->transform();
  const eng::Vec3 origin = g.position();
  for (eng::Collider* collider : eng::physics::overlapSphere(origin, Range, targetMask)) {
    eng::SceneObject& c = collider->object();
    const eng::Vec3 toTarget = c.transform().position() - origin;
    const eng::Vec3 d = eng::mathx::normalizeSafe(toTarget);
    if (!(eng::mathx::angle(g.forward(), d) < Angle * 0.5f)) continue;
    eng::RayHit hit;
    if (eng::physics::raycast(origin, d, hit, eng::mathx::length(toTarget), obstacleMask)) continue;
    t->Target.reset(&c);
    t->cachedTarget.reset(&c);
  }
}

eng::Vec3 TurretAI::DirFromAngle(float angle, bool isAngleGlobal, const eng::SceneObject* gun) {
  if (!isAngleGlobal && gun) angle += gun->transform().eulerAngles().y;
  const float a = angle * eng::mathx::kDeg2Rad;
  return {std::sin(a), 0, std::cos(a)};
}
