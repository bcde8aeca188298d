/*
 * Finds what a soldier sees. A scan gathers the colliders within Range, drops the soldier's own,
 * sorts the rest by view cone and obstacle ray, and offers the visible enemies to the chase
 * behaviour. Candidates in the cone but behind an obstacle go to the manager's last-known-position
 * call instead. The list of visible targets is rebuilt by each scan.
 */
#include "shooterai/ShooterAISightBehaviour.h"

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "shooterai/ShooterAIConventions.h"
#include "shooterai/ShooterAIStateManager.h"
#include "zombies/ZombieConventions.h"

namespace {
constexpr std::string_view kSensorName = "Sensor Trigger";
constexpr std::string_view kSensorLayer = "ShooterAISensor";
}  // namespace

void ShooterAISightBehaviour::fields(eng::FieldVisitor& v) {
  v("Range", Range);
  v("Angle", Angle);
  v("SearchIterationTime", SearchIterationTime);
  v("targetMask", targetMask);
  v("obstacleMask", obstacleMask);
}

void ShooterAISightBehaviour::CreateSensorTrigger() {
  ShooterAIStateManager* m = _stateManager.get();
  if (!m) return;
  eng::SceneObject& sensor = m->scene().create(std::string(kSensorName), &m->transform());
  sensor.transform().setLocalPosition(eng::Vec3(0));
  sensor.transform().setLocalRotation(eng::kIdentity);
  auto& sphere = sensor.addComponent<eng::SphereCollider>();
  // Range is read once here, so changing it later alters the scans but not this sphere.
  sphere.setRadius(Range);
  sphere.setTrigger(true);
  sensor.setLayer(zombies::layerNamed(kSensorLayer));
}

eng::Routine ShooterAISightBehaviour::SearchTargetsCoroutine() {
  for (;;) {
    // The interval is read anew each round, so a change takes effect from the next wait; the first
    // scan comes after one full wait.
    co_await eng::seconds(SearchIterationTime);
    SearchVisibleTarget();
  }
}

void ShooterAISightBehaviour::SearchVisibleTarget() {
  // Cleared before the state test, so a dead soldier keeps no old targets.
  visibleTargets.clear();
  ShooterAIStateManager* m = _stateManager.get();
  if (!m || m->currentShooterState == ShooterAIStates::Die) return;
  const eng::Transform& self = m->transform();
  const eng::Vec3 origin = self.position();
  eng::physics::overlapSphere(origin, Range, inRange_, targetMask);
  for (eng::Collider* collider : inRange_) {
    eng::SceneObject& c = collider->object();
    if (m->isOwnCollider(c)) continue;
    const shooterai::Sighting seen = shooterai::sight(origin, self.forward(), c, Angle, obstacleMask);
    if (seen == shooterai::Sighting::OutOfView) continue;
    // Tested before the side and tag filters, so a hidden candidate is passed on whatever its tag.
    if (seen == shooterai::Sighting::Hidden) {
      m->SetLastPlayerPositionVector(&c);
      continue;
    }
    // The player (for a companion) and soldiers of its own side are passed over; ending the pass
    // there would blind a soldier whenever a friend stands in its sight.
    if (m->_AIType == AIType::Companion && c.compareTag("Player")) continue;
    if (c.compareTag("ShooterAI"))
      if (const auto* other = c.getComponent<ShooterAIStateManager>(); other && other->_AIType == m->_AIType) continue;
    if (c.compareTag("MorviZombie") || c.compareTag("ShooterAI") || c.compareTag("Player") || c.compareTag("Turret")) {
      visibleTargets.emplace_back(&c);
      // The chase takes a target only while its slot is free, so among several visible ones the
      // first in overlap order wins, not the nearest.
      m->ChaseBehaviour.CanChaseThisTarget(&c);
    }
  }
}

eng::Vec3 ShooterAISightBehaviour::DirFromAngle(float angle, bool isAngleGlobal) const {
  const ShooterAIStateManager* m = _stateManager.get();
  if (!m) return eng::Vec3(0);
  // With a yaw of 90, an angle of -45 points to 45 degrees in the world, or stays at -45 when
  // global.
  return shooterai::coneEdge(angle, isAngleGlobal ? 0 : m->transform().eulerAngles().y);
}
