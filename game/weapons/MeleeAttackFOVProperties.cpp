/*
 * Gathers the objects a melee swing can hit. SearchAttackTargets takes the colliders in a sphere
 * around the player, then narrows them by tag, by angle to the camera's forward direction and by a
 * ray against the obstacle layers. Results add up in visibleTargets from call to call, and nothing
 * here empties that list. Initialize has to supply the controller and find a main camera, or the
 * search does nothing.
 */
#include "weapons/MeleeAttackFOVProperties.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "player/VantorFPSController.h"

void MeleeAttackFOVProperties::fields(eng::FieldVisitor& v) {
  v("hitMask", hitMask);
  v("obstacleMask", obstacleMask);
  v("AttackDistance", AttackDistance);
  v("Angle", Angle);
  v("hitTags", hitTags);
  v("visibleTargets", visibleTargets);
  v("_controller", _controller);
  v("_mainCamera", _mainCamera);
}

void MeleeAttackFOVProperties::Initialize(VantorFPSController* controller) {
  _controller.reset(controller);
  _mainCamera.reset(eng::Camera::main());
}

bool MeleeAttackFOVProperties::CheckAsTarget(std::string_view tag) const {
  return std::find(hitTags.begin(), hitTags.end(), tag) != hitTags.end();
}

bool MeleeAttackFOVProperties::listed(const eng::SceneObject& o) const {
  // Compares identity, so an entry whose object is gone matches nothing.
  return std::any_of(visibleTargets.begin(), visibleTargets.end(), [&](const auto& t) { return t.get() == &o; });
}

void MeleeAttackFOVProperties::SearchAttackTargets() {
  const VantorFPSController* controller = _controller.get();
  const eng::Camera* camera = _mainCamera.get();
  if (!controller || !camera) return;
  const eng::Vec3 from = controller->transform().position();
  const eng::Transform& eye = camera->transform();
  for (eng::Collider* c : eng::physics::overlapSphere(from, AttackDistance, hitMask)) {
    eng::SceneObject& target = c->object();
    if (!CheckAsTarget(target.tag)) return;
    // Keeps an object single when it has several colliders or was found by an earlier call.
    if (listed(target)) continue;
    const eng::Vec3 offset = target.transform().position() - from;
    const eng::Vec3 dir = eng::mathx::normalizeSafe(offset);
    // Angle is the full width, so the default 35 accepts directions less than 17.5 degrees off the
    // camera's forward.
    if (!(eng::mathx::angle(eye.forward(), dir) < Angle * 0.5f)) continue;
    eng::RayHit hit;
    if (!eng::physics::raycast(eye.position(), dir, hit, eng::mathx::length(offset), obstacleMask))
      visibleTargets.emplace_back(&target);
  }
}

eng::Vec3 MeleeAttackFOVProperties::DirFromAngle(float angle, bool isAngleGlobal, const eng::Camera* camera) const {
  if (!camera) return eng::Vec3(0);
  if (!isAngleGlobal) angle += camera->transform().eulerAngles().y;
  const float a = angle * eng::mathx::kDeg2Rad;
  // Zero degrees points along +z and 90 along +x; with a camera yaw of 90, a local angle of -17.5
  // becomes 72.5.
  return {std::sin(a), 0.0f, std::cos(a)};
}
