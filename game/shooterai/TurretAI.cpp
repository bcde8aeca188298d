/*
 * Scans for targets on a timer and writes the result straight into the owning turret. The routine
 * waits first, then scans, over and over; a scan gathers the colliders around the gun and keeps
 * what the sight test finds in view. InitializeTurretAI has to store the gun and the turret first,
 * as a scan sets no target without them.
 */
#include "shooterai/TurretAI.h"

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "shooterai/ShooterAIConventions.h"
#include "shooterai/Turret.h"
#include "zombies/ZombieConventions.h"

void TurretAI::fields(eng::FieldVisitor& v) {
  v("Range", Range);
  v("Angle", Angle);
  v("SearchIterationTime", SearchIterationTime);
  v("targetMask", targetMask);
  v("obstacleMask", obstacleMask);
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
  // Only Target is emptied; cachedTarget keeps the last sighting, so the turret still has
  // something to fire at after losing sight.
  t->Target.reset();
  const eng::SceneObject* gun = TurretGun.get();
  if (!gun) return;
  const eng::Transform& g = gun->transform();
  const eng::Vec3 origin = g.position();
  eng::physics::overlapSphere(origin, Range, inRange_, targetMask);
  for (eng::Collider* collider : inRange_) {
    eng::SceneObject& c = collider->object();
    if (shooterai::sight(origin, g.forward(), c, Angle, obstacleMask) != shooterai::Sighting::InView) continue;
    t->Target.reset(&c);
    t->cachedTarget.reset(&c);
  }
}

eng::Vec3 TurretAI::DirFromAngle(float angle, bool isAngleGlobal, const eng::SceneObject* gun) {
  return shooterai::coneEdge(angle, !isAngleGlobal && gun ? gun->transform().eulerAngles().y : 0);
}
