#include "app/BotSenses.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "player/CameraController.h"
#include "player/VantorFPSController.h"
#include "weapons/gc_AmmoManager.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieHead.h"

namespace zedline {

namespace {
constexpr float kChestHeight = 1.3f;
constexpr float kHeadHeight = 1.7f;
constexpr float kChestRadius = 0.2f;

// The collider of the zombie's head, or nullptr for a zombie without one.
const eng::Collider* headCollider(const eng::SceneObject& zombie) {
  auto* head = zombie.getComponentInChildren<ZombieHead>();
  return head ? head->object().getComponent<eng::Collider>() : nullptr;
}
}  // namespace

bool BotSenses::reaches(eng::Vec3 eye, eng::Vec3 point, const eng::SceneObject& part) const {
  const eng::Vec3 d = point - eye;
  const float len = glm::length(d);
  if (len < 1e-3f) return false;
  eng::RayHit hit;
  return eng::physics::raycast(eye, d, hit, len + 0.5f, eng::physics::kDefaultRaycastLayers, false) && hit.object == &part;
}

bool BotSenses::lineOfSight(eng::Vec3 eye, eng::Vec3 point, const eng::SceneObject& enemy) const {
  const eng::Vec3 d = point - eye;
  const float len = glm::length(d);
  if (len < 1e-3f) return true;
  eng::RayHit hit;
  if (!eng::physics::raycast(eye, d, hit, len + 0.5f, eng::physics::kDefaultRaycastLayers, false)) return true;
  if (!hit.object) return false;
  return hit.object == &enemy || hit.object->getComponentInParent<MorviZombieStateManager>() ==
                                     enemy.getComponent<MorviZombieStateManager>();
}

void BotSenses::look(eng::Scene& scene, BotView& v) const {
  v = BotView{};
  VantorFPSController* player = VantorFPSController::Instance.get();
  if (!player) return;
  v.hasPlayer = true;
  v.playerActive = player->enabled() && player->Health.currentHealth > 0;
  v.feet = player->transform().position();
  if (CameraController* cam = player->camController.get()) {
    v.eye = cam->transform().position();
    v.forward = cam->transform().forward();
    v.lookYaw = cam->yRot;
    v.lookPitch = cam->xRot;
    v.lookSensitivity = cam->lookSensitivity;
  } else {
    v.eye = v.feet + eng::Vec3(0, kHeadHeight, 0);
    v.forward = player->transform().forward();
  }

  for (MorviZombieStateManager* z : scene.findObjectsOfType<MorviZombieStateManager>()) {
    if (z->isDead() || !z->object().activeInHierarchy()) continue;
    BotEnemy e;
    e.object = &z->object();
    e.feet = z->transform().position();
    const eng::Vec3 chest = e.feet + eng::Vec3(0, kChestHeight, 0);
    const float chestDistance = glm::length(chest - v.eye);
    e.aimPoint = chest;
    e.aimRadius = kChestRadius;
    e.distance = chestDistance;
    // One out of sight range is still worth walking to: it may be the last one standing.
    if (chestDistance > sightRange) {
      v.enemies.push_back(e);
      continue;
    }
    const eng::Collider* head = headCollider(*e.object);
    if (head && chestDistance < headAimRange) {
      const eng::Bounds b = head->bounds();
      if (reaches(v.eye, b.center, head->object())) {
        e.aimPoint = b.center;
        e.aimRadius = std::min({b.extents.x, b.extents.y, b.extents.z});
        e.head = e.visible = true;
      }
    }
    if (!e.head) e.visible = lineOfSight(v.eye, chest, *e.object);
    e.distance = glm::length(e.aimPoint - v.eye);
    v.enemies.push_back(e);
  }
  std::sort(v.enemies.begin(), v.enemies.end(),
            [](const BotEnemy& a, const BotEnemy& b) { return a.distance < b.distance; });
  for (std::size_t i = 0; i < v.enemies.size(); ++i)
    if (v.enemies[i].visible) {
      v.target = static_cast<int>(i);
      break;
    }

  if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get()) {
    v.hasWeapon = static_cast<bool>(ammo->_currentWeapon);
    v.ammo = ammo->currentWeaponCurrentAmmo;
    v.capacity = ammo->currentWeaponCapacity;
    v.reserve = ammo->currentWeaponTotalAmmo;
    v.reloading = ammo->isReloading;
    v.equipping = ammo->isEquipping;
  }
}

}  // namespace zedline
