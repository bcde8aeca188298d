#include "app/BotSenses.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "items/Powerups_Pickup.h"
#include "items/Weapon_Pickup.h"
#include "level/CountedEnemy.h"
#include "player/CameraController.h"
#include "player/VantorFPSController.h"
#include "weapons/gc_AmmoManager.h"

namespace zedline {

namespace {
constexpr float kHeadHeight = 1.7f;
constexpr float kChestRadius = 0.2f;
// A dropped item counts once it has (nearly) grown to full size.
constexpr float kGrownScale = 0.5f;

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
  // Any part of the enemy counts: the ray meets its own object or one below it.
  for (const eng::Transform* t = &hit.object->transform(); t; t = t->parent())
    if (&t->object() == &enemy) return true;
  return false;
}

void BotSenses::lookForItems(eng::Scene& scene, BotView& v) const {
  auto add = [&](eng::SceneObject& o, bool ammunition) {
    if (!o.activeInHierarchy() || o.transform().localScale().x < kGrownScale) return;
    BotItem item;
    item.object = &o;
    item.position = o.transform().position();
    item.distance = std::hypot(item.position.x - v.feet.x, item.position.z - v.feet.z);
    item.ammunition = ammunition;
    v.items.push_back(item);
  };
  for (Weapon_Pickup* p : scene.findObjectsOfType<Weapon_Pickup>())
    if (p->WeaponObject) add(p->object(), true);
  for (Powerups_Pickup* p : scene.findObjectsOfType<Powerups_Pickup>()) add(p->object(), false);
  std::sort(v.items.begin(), v.items.end(), [](const BotItem& a, const BotItem& b) { return a.distance < b.distance; });
}

void BotSenses::look(eng::Scene& scene, BotView& v) const {
  // Keep the enemy and item lists' storage from frame to frame.
  std::vector<BotEnemy> enemies = std::move(v.enemies);
  std::vector<BotItem> items = std::move(v.items);
  enemies.clear();
  items.clear();
  v = BotView{};
  v.enemies = std::move(enemies);
  v.items = std::move(items);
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

  for (CountedEnemy* counted : CountedEnemy::InScene(scene)) {
    BotEnemy e;
    e.object = &counted->enemyObject();
    e.feet = e.object->transform().position();
    const eng::Vec3 chest = e.feet + eng::Vec3(0, counted->enemyAimHeight(), 0);
    const float chestDistance = glm::length(chest - v.eye);
    e.aimPoint = chest;
    e.aimRadius = kChestRadius;
    e.distance = chestDistance;
    // One out of sight range is still worth walking to: it may be the last one standing.
    if (chestDistance > sightRange) {
      v.enemies.push_back(e);
      continue;
    }
    const eng::Collider* head = counted->enemyHead();
    if (aimAtHead && head && chestDistance < headAimRange) {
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

  lookForItems(scene, v);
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
