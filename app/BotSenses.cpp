#include "app/BotSenses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/Math.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Listed.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "items/PowerupsManager.h"
#include "items/Powerups_Pickup.h"
#include "items/WeaponIds.h"
#include "items/Weapon_Pickup.h"
#include "level/CountedEnemy.h"
#include "player/CameraController.h"
#include "player/VantorFPSController.h"
#include "shooterai/ShooterAIStateManager.h"
#include "shooterai/Turret.h"
#include "shooterai/TurretProjectile.h"
#include "weapons/ThrowableItem_Pickup.h"
#include "weapons/ThrowablesHandler.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"

namespace zedline {

namespace {
constexpr float kHeadHeight = 1.7f;
constexpr float kChestRadius = 0.2f;
// A dropped item counts once it has (nearly) grown to full size.
constexpr float kGrownScale = 0.5f;
constexpr std::string_view kTurretKind = "turret";
// A rocket counts as flying at the bot when its heading is within about 35 degrees of the bot.
constexpr float kIncomingCosine = 0.82f;
constexpr float kRocketCloseRange = 10;  // m
// Cover is looked for on rings around the bot, this many directions each.
constexpr float kCoverRings[] = {2, 3.5f, 5, 7};
constexpr int kCoverDirections = 12;
// A spot to fight a turret from is looked for on rings this far beyond the stand-off distance.
constexpr float kApproachRings[] = {0, 4, 8};
constexpr double kApproachRefresh = 1;  // s
// The approach's cover counts as the bot's own once it is this close to the peek spot (m).
constexpr float kApproachArrived = 1.2f;
// The target stays in sight this long (s) after a ray last reached it: the eye sways as the bot
// turns, and a ray grazing a corner comes and goes from frame to frame, which would turn the bot
// back and forth between two enemies, aiming at neither.
constexpr double kSightMemory = 0.3;
// A ray is followed this far past the point aimed at (m) before it counts as meeting nothing: a
// sight line, and a round's.
constexpr float kSightSlack = 0.5f;
constexpr float kShotSlack = 1;
constexpr float kCoverSnap = 1.5f;  // m from a ring point to the mesh
constexpr float kCoverHeights[] = {0.3f, 0.6f, 1.0f};  // shares of the eye height tested
constexpr float kCoverHalfWidth = 0.6f;  // m either side of the spot that must be hidden too: the capsule and a margin
constexpr float kCoverReach = 3;          // m: the cover stands this close to the spot
constexpr float kPeekStep = 1.4f;         // m from cover to the spot the bot fights from
constexpr float kPeekStepShare = 0.6f;    // share of the step the mesh must allow
// A cover search holds this many frames while the bot stays within this many metres of where
// it looked.
constexpr int kCoverRecheckFrames = 10;
constexpr float kCoverRecheckWalk = 0.5f;

float flatDistance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
// The peek spot may lie this many times the step away on foot (round a post).
constexpr float kPeekDetour = 2;
// Metres walked on the mesh from one point to another; unreachable is infinitely far.
float walked(const eng::NavSystem& nav, eng::Vec3 from, eng::Vec3 to) {
  eng::Vec3 start = from;
  nav.nearest(from, kCoverSnap, start);
  const eng::NavPath path = nav.findPath(start, to);
  return path.status == eng::PathStatus::Complete ? path.length() : std::numeric_limits<float>::infinity();
}
// The prompt counts as shown above this opacity.
constexpr float kPromptShown = 0.5f;
// A HUD without the prompt is searched again after this many frames (it may be built later).
constexpr int kPromptRetryFrames = 30;

}  // namespace

const BotEnemy* BotView::nextToSeek() const {
  const auto guarded = [this](const BotEnemy& e) {
    return std::any_of(enemies.begin(), enemies.end(), [&e](const BotEnemy& t) {
      return t.standOff > 0 && flatDistance(t.feet, e.feet) < t.standOff;
    });
  };
  for (const BotEnemy& e : enemies)
    if (e.standOff <= 0 && e.counted && !guarded(e)) return &e;
  for (const BotEnemy& e : enemies)
    if (e.standOff > 0) return &e;
  for (const BotEnemy& e : enemies)
    if (e.counted) return &e;
  return nullptr;
}

bool BotSenses::reaches(eng::Vec3 eye, eng::Vec3 point, const eng::SceneObject& part) const {
  const eng::Vec3 d = point - eye;
  const float len = glm::length(d);
  if (len < 1e-3f) return false;
  eng::RayHit hit;
  return eng::physics::raycast(eye, d, hit, len + 0.5f, eng::physics::kDefaultRaycastLayers, false) && hit.object == &part;
}

bool BotSenses::lineOfSight(eng::Vec3 eye, eng::Vec3 point, const eng::SceneObject& enemy) const {
  return rayReaches(eye, point, enemy, eng::physics::kDefaultRaycastLayers, false, kSightSlack);
}

bool BotSenses::lineOfFire(eng::Vec3 from, eng::Vec3 point, const eng::SceneObject& enemy) const {
  return rayReaches(from, point, enemy, seen_.shotMask, seen_.shotTriggers, kShotSlack);
}

bool BotSenses::rayReaches(eng::Vec3 from, eng::Vec3 point, const eng::SceneObject& enemy, eng::LayerMask mask,
                           bool triggers, float slack) const {
  const eng::Vec3 d = point - from;
  const float len = glm::length(d);
  if (len < 1e-3f) return true;
  eng::RayHit hit;
  if (!eng::physics::raycast(from, d, hit, len + slack, mask, triggers)) return true;
  if (!hit.object) return false;
  // Any part of the enemy counts: the ray meets its own object or one below it.
  for (const eng::Transform* t = &hit.object->transform(); t; t = t->parent())
    if (&t->object() == &enemy) return true;
  return false;
}

void BotSenses::lookForItems(eng::Scene& scene, BotView& v) const {
  auto add = [&](eng::SceneObject& o, bool ammunition, bool healing) {
    if (!o.activeInHierarchy() || o.transform().localScale().x < kGrownScale) return;
    BotItem item;
    item.object = &o;
    item.position = o.transform().position();
    item.distance = std::hypot(item.position.x - v.feet.x, item.position.z - v.feet.z);
    item.ammunition = ammunition;
    item.healing = healing;
    v.items.push_back(item);
  };
  eng::Listed<WeaponHandler>::inScene(scene, seen_.handlers);
  const WeaponHandler* handler = seen_.handlers.empty() ? nullptr : seen_.handlers.front();
  eng::Listed<Weapon_Pickup>::inScene(scene, seen_.weapons);
  for (Weapon_Pickup* p : seen_.weapons) {
    if (!p->WeaponObject) continue;
    add(p->object(), true, false);
    bool owned = false;
    if (handler)
      for (const WeaponClassification& entry : handler->Weapons)
        owned = owned || (entry.WeaponObject == p->WeaponObject.get() && IsOwned(entry));
    if (!owned && !v.items.empty() && v.items.back().object == &p->object()) v.items.back().newWeapon = true;
  }
  eng::Listed<Powerups_Pickup>::inScene(scene, seen_.powerups);
  for (Powerups_Pickup* p : seen_.powerups)
    add(p->object(), false, p->_PowerupType == PowerupType::Healthkit || p->_PowerupType == PowerupType::Invincibility);
  if (const PowerupsManager* powerups = PowerupsManager::Instance.get())
    v.kitsHeld = powerups->_HealthKit.powerupCount + powerups->_Invincibility.powerupCount;
  eng::Listed<ThrowableItem_Pickup>::inScene(scene, seen_.throwables);
  for (ThrowableItem_Pickup* p : seen_.throwables) add(p->object(), false, false);
  std::sort(v.items.begin(), v.items.end(), [](const BotItem& a, const BotItem& b) { return a.distance < b.distance; });
}

void BotSenses::look(eng::Scene& scene, BotView& v) const {
  // Keep the lists' storage from frame to frame.
  std::vector<BotEnemy> enemies = std::move(v.enemies);
  std::vector<BotItem> items = std::move(v.items);
  std::vector<BotDanger> dangers = std::move(v.dangers);
  std::vector<BotEnemy> threats = std::move(v.threats);
  enemies.clear();
  items.clear();
  dangers.clear();
  threats.clear();
  v = BotView{};
  v.enemies = std::move(enemies);
  v.items = std::move(items);
  v.dangers = std::move(dangers);
  v.threats = std::move(threats);
  VantorFPSController* player = VantorFPSController::Instance.get();
  if (!player) return;
  v.hasPlayer = true;
  v.playerActive = player->enabled() && player->Health.currentHealth > 0;
  v.feet = player->transform().position();
  v.health = player->Health.currentHealth;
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

  const double now = eng::time().now();
  // Rounds of the weapon in hand fly on its ray: its layers, triggers included (a pickup on the
  // ground stops them as surely as a wall). Other weapons are taken to hit what the eye sees.
  seen_.shotMask = eng::physics::kDefaultRaycastLayers;
  seen_.shotTriggers = false;
  if (const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get())
    if (const eng::SceneObject* weapon = ammo->_currentWeapon.get())
      if (const auto* gun = weapon->getComponent<WeaponShooter>(); gun && gun->ShootingType == ShootingType::Raycast) {
        seen_.shotMask = gun->shooterProperties.hitMask;
        seen_.shotTriggers = true;
      }
  lookForSoldiers(scene, v);
  CountedEnemy::InScene(scene, seen_.enemies);
  for (CountedEnemy* counted : seen_.enemies) {
    BotEnemy e;
    e.object = &counted->enemyObject();
    e.feet = e.object->transform().position();
    const eng::Vec3 chest = e.feet + eng::Vec3(0, counted->enemyAimHeight(), 0);
    const float chestDistance = glm::length(chest - v.eye);
    e.aimPoint = chest;
    e.aimRadius = kChestRadius;
    e.distance = chestDistance;
    if (counted->enemyKind() == kTurretKind) {
      e.standOff = turretStandOff;
      // Its base takes the hits: the sights must be on it, not merely near (a miss at this range
      // is the norm otherwise, and each hit it takes turns its gun on the bot).
      if (const auto* body = e.object->getComponent<eng::Collider>())
        e.aimRadius = std::min(body->bounds().extents.x, body->bounds().extents.z);
    }
    // Where a turret's gun points is plain to see.
    if (const auto* turret = dynamic_cast<const Turret*>(counted); turret && turret->TurretGun) {
      const eng::Transform& gun = turret->TurretGun->transform();
      e.aimsAtBot = eng::mathx::angle(gun.forward(), v.eye - gun.position()) < turretAimCone;
    }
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
    // A turret is fought only along a line its rounds can fly.
    if (e.visible && e.standOff > 0) e.visible = lineOfFire(v.eye, chest, *e.object);
    rememberSight(e, now);
    e.distance = glm::length(e.aimPoint - v.eye);
    v.enemies.push_back(e);
  }
  std::sort(v.enemies.begin(), v.enemies.end(),
            [](const BotEnemy& a, const BotEnemy& b) { return a.distance < b.distance; });
  // The nearest visible enemy is the target, but a turret only once there is cover to fight it
  // from (its return fire would end the run in the open); until then the bot walks on.
  // When only turrets are left, one is fought even in the open.
  const bool onlyTurrets =
      std::all_of(v.enemies.begin(), v.enemies.end(), [](const BotEnemy& e) { return e.standOff > 0 || !e.counted; });
  bool turretTried = false;
  for (std::size_t i = 0; i < v.enemies.size() && v.target < 0; ++i) {
    const BotEnemy& e = v.enemies[i];
    if (!e.visible) continue;
    if (e.standOff <= 0) {
      v.target = static_cast<int>(i);
    } else if (!turretTried && flatDistance(v.feet, e.feet) <= e.standOff + kApproachRings[std::size(kApproachRings) - 1]) {
      // Not from further off: few shots hit at that range, and each hit brings its fire.
      turretTried = true;
      v.hasCover = coverFrom(v, e, player->object(), v.peek, v.cover);
      // Standing at the peek spot of an approach, its cover is a step away.
      if (!v.hasCover && approach_.found && approach_.turret == e.object && flatDistance(v.feet, approach_.peek) < kApproachArrived) {
        v.hasCover = true;
        v.peek = approach_.peek;
        v.cover = approach_.cover;
      }
      if (v.hasCover) v.target = static_cast<int>(i);
    }
  }
  // A turret nearest of all with no cover at hand: first to a spot to fight it from. Only when
  // there is none either is it fought in the open.
  if (v.target < 0 && !v.enemies.empty() && v.enemies.front().standOff > 0) {
    const BotEnemy& turret = v.enemies.front();
    planApproach(v, turret, player->object());
    if (!v.hasApproach && onlyTurrets && turret.visible) v.target = 0;
  }
  if (const BotEnemy* t = v.targetEnemy(); t && t->object != seen_.target) {
    seen_.target = t->object;
    seen_.targetSeen = now;
  }
  watchRockets(scene, v);

  lookForItems(scene, v);
  if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get()) {
    v.hasWeapon = static_cast<bool>(ammo->_currentWeapon);
    v.ammo = ammo->currentWeaponCurrentAmmo;
    v.capacity = ammo->currentWeaponCapacity;
    v.reserve = ammo->currentWeaponTotalAmmo;
    v.reloading = ammo->isReloading;
    v.equipping = ammo->isEquipping;
    v.throwing = ammo->isThrowing;
    if (const eng::SceneObject* weapon = ammo->_currentWeapon.get()) {
      if (const auto* blade = weapon->getComponent<WeaponMelee>()) {
        v.melee = true;
        v.meleeReach = blade->_MeleeAttackRange.AttackDistance;
      }
    }
    const BotEnemy* aimedAt = v.threats.empty() ? v.targetEnemy() : &v.threats.front();
    if (aimedAt) v.clearShot = lineOfFire(v.eye, v.eye + v.forward * aimedAt->distance, *aimedAt->object);
  }
  if (const ThrowablesHandler* throwables = ThrowablesHandler::Instance.get()) {
    // A grenade on the ground is in plain sight.
    if (const eng::SceneObject* pool = throwables->ThrowablesPool.get())
      for (const eng::Transform* child : pool->transform().children())
        if (const auto* item = child->object().getComponent<ThrowableItem>();
            item && item->shouldDetonate && (item->canHitOurself || item->_myController.get() != player))
          v.dangers.push_back({child->position(), item->affectRadius});
    if (const Throwables* kind = throwables->SelectedThrowable(); kind && kind->AddToInventory) {
      v.throwables = kind->_ItemQuantity;
      v.throwSpeed = kind->_ThrowForce;
      if (const ThrowableItem* item = kind->_ThrowableItem.get()) {
        v.blastRadius = item->affectRadius;
        if (const auto* body = item->object().getComponent<eng::RigidBody>()) v.throwDrag = body->drag();
      }
    }
  }
  v.prompt = promptText(scene);
}

std::string BotSenses::promptText(eng::Scene& scene) const {
  Seen& s = seen_;
  if ((!s.promptIcon || !s.promptLabel) && (s.promptScene != &scene || --s.promptRetry <= 0)) {
    s.promptScene = &scene;
    s.promptRetry = kPromptRetryFrames;
    eng::SceneObject* icon = scene.find("InteractionIcon");
    eng::SceneObject* text = scene.find("InteractionText");
    s.promptIcon.reset(icon ? icon->getComponent<eng::CanvasGroup>() : nullptr);
    s.promptLabel.reset(text ? text->getComponent<eng::Text>() : nullptr);
  }
  const eng::CanvasGroup* group = s.promptIcon.get();
  const eng::Text* label = s.promptLabel.get();
  if (group && label && group->alpha > kPromptShown && group->object().activeInHierarchy() &&
      label->object().activeInHierarchy())
    return label->text;
  return {};
}

bool BotSenses::blocked(eng::Vec3 from, eng::Vec3 to, const eng::SceneObject& enemy, const eng::SceneObject& self) const {
  const eng::Vec3 d = to - from;
  const float len = glm::length(d);
  if (len < 1e-3f) return false;
  thread_local std::vector<eng::RayHit> hits;  // asked every frame: keep the storage
  eng::physics::raycastAll({from, d / len}, hits, len, eng::physics::kDefaultRaycastLayers, false);
  for (const eng::RayHit& hit : hits) {
    if (!hit.object || hit.object == &self || hit.object->transform().isChildOf(self.transform())) continue;
    for (const eng::Transform* t = &hit.object->transform(); t; t = t->parent())
      if (&t->object() == &enemy) return false;
    // Only something next to the spot is cover; a crate far down the line hides nothing for long.
    return hit.distance < kCoverReach && !hit.body;
  }
  return false;
}

bool BotSenses::coverFrom(const BotView& v, const BotEnemy& enemy, const eng::SceneObject& self, eng::Vec3& peek,
                          eng::Vec3& cover) const {
  Seen& s = seen_;
  if (s.coverEnemy != enemy.object || flatDistance(s.coverFeet, v.feet) > kCoverRecheckWalk || --s.coverFramesLeft < 0) {
    s.coverEnemy = enemy.object;
    s.coverFeet = v.feet;
    s.coverFramesLeft = kCoverRecheckFrames;
    s.coverFound = findCover(v, enemy, self, v.feet, kCoverRings, false, s.coverPeek, s.coverSpot);
  }
  if (s.coverFound) {
    peek = s.coverPeek;
    cover = s.coverSpot;
  }
  return s.coverFound;
}

bool BotSenses::findCover(const BotView& v, const BotEnemy& enemy, const eng::SceneObject& self, eng::Vec3 centre,
                          std::span<const float> rings, bool nearestToBot, eng::Vec3& peek, eng::Vec3& out) const {
  const eng::NavSystem* nav = eng::NavSystem::current();
  if (!nav) return false;
  const eng::Vec3 eyeHeight{0, v.eye.y - v.feet.y, 0};
  bool found = false;
  float best = 0;
  for (float ring : rings) {
    // Points further out are further apart: more directions on a wider ring.
    const int directions = std::max(kCoverDirections, static_cast<int>(ring * 2 * eng::mathx::kPi / kPeekStep / 2));
    for (int i = 0; i < directions; ++i) {
      const float a = eng::mathx::kPi * 2 * static_cast<float>(i) / static_cast<float>(directions);
      eng::Vec3 spot;
      if (!nav->nearest(centre + eng::Vec3(std::sin(a), 0, std::cos(a)) * ring, kCoverSnap, spot)) continue;
      // Cover at hand lies within the outer ring (the pilot runs for nothing further), however far
      // the mesh's nearest point moved it.
      if (!nearestToBot && flatDistance(spot, centre) > rings.back()) continue;
      if (found && flatDistance(spot, v.feet) - kPeekStep > best) continue;  // cannot beat the one found
      // Behind something close by and wider than the bot, from the knees to the eyes.
      const eng::Vec3 side = eng::mathx::normalizeSafe(glm::cross(enemy.aimPoint - spot, eng::kUp)) * kCoverHalfWidth;
      bool hidden = true;
      for (float share : kCoverHeights)
        for (float lateral : {-1.0f, 0.0f, 1.0f})
          hidden = hidden && blocked(spot + eyeHeight * share + side * lateral, enemy.aimPoint, *enemy.object, self);
      if (!hidden) continue;
      // A step to either side, the enemy is in plain view again.
      for (float lateral : {-1.0f, 1.0f}) {
        eng::Vec3 step;
        if (!nav->nearest(spot + side * (lateral * kPeekStep / kCoverHalfWidth), kCoverSnap, step)) continue;
        if (flatDistance(step, spot) < kPeekStep * kPeekStepShare) continue;
        if (!lineOfFire(step + eyeHeight, enemy.aimPoint, *enemy.object)) continue;
        const float d = flatDistance(step, v.feet);
        if (found && d >= best) continue;
        // The mesh's nearest point may lie beyond a thin wall (inside a house, across a fence):
        // cover is only cover a step or a short run away on foot.
        if (walked(*nav, spot, step) > kPeekStep * kPeekDetour) continue;
        if (!nearestToBot && walked(*nav, v.feet, spot) > rings.back() + kCoverSnap) continue;
        peek = step;
        out = spot;
        found = true;
        best = d;
        if (!nearestToBot) return true;
      }
    }
  }
  return found;
}

void BotSenses::planApproach(BotView& v, const BotEnemy& turret, const eng::SceneObject& self) const {
  const double now = eng::time().now();
  if (approach_.turret != turret.object || now - approach_.at >= kApproachRefresh) {
    std::array<float, std::size(kApproachRings)> rings{};
    for (std::size_t i = 0; i < rings.size(); ++i) rings[i] = turret.standOff + kApproachRings[i];
    approach_.turret = turret.object;
    approach_.at = now;
    approach_.found = findCover(v, turret, self, turret.feet, rings, true, approach_.peek, approach_.cover);
  }
  v.hasApproach = approach_.found;
  v.approachPeek = approach_.peek;
  v.approachCover = approach_.cover;
}

void BotSenses::lookForSoldiers(eng::Scene& scene, BotView& v) const {
  // Enemy soldiers are not counted enemies, but they shoot: the bot fights them like the rest.
  eng::Listed<ShooterAIStateManager>::inScene(scene, seen_.soldiers);
  for (ShooterAIStateManager* s : seen_.soldiers) {
    if (s->_AIType != AIType::Enemy || s->currentShooterState == ShooterAIStates::Die || !s->object().activeInHierarchy())
      continue;
    BotEnemy e;
    e.object = &s->object();
    e.feet = e.object->transform().position();
    e.aimPoint = e.feet + eng::Vec3(0, CountedEnemy::kDefaultAimHeight, 0);
    e.aimRadius = kChestRadius;
    e.distance = glm::length(e.aimPoint - v.eye);
    e.visible = e.distance <= sightRange && lineOfSight(v.eye, e.aimPoint, *e.object);
    rememberSight(e, eng::time().now());
    e.counted = false;
    e.reach = soldierReach;
    v.enemies.push_back(e);
  }
}

void BotSenses::rememberSight(BotEnemy& e, double now) const {
  if (e.object != seen_.target) return;
  if (e.visible)
    seen_.targetSeen = now;
  else
    e.visible = now - seen_.targetSeen < kSightMemory;
}

void BotSenses::watchRockets(eng::Scene& scene, BotView& v) const {
  eng::Listed<TurretProjectile>::inScene(scene, seen_.rockets);
  for (TurretProjectile* rocket : seen_.rockets) {
    const eng::RigidBody* body = rocket->_rbody.get();
    if (!rocket->object().activeInHierarchy() || !body || body->isKinematic()) continue;
    const eng::Vec3 at = rocket->transform().position();
    const eng::Vec3 toBot = v.eye - at;
    const float distance = glm::length(toBot);
    const eng::Vec3 velocity = body->velocity();
    if (distance > rocketWatchRange || distance < 1e-3f || glm::length(velocity) < 1e-3f) continue;
    // Flying at the bot, or close by on its way to someone near it.
    if (distance > kRocketCloseRange && glm::dot(glm::normalize(velocity), toBot / distance) < kIncomingCosine) continue;
    if (!lineOfSight(v.eye, at, rocket->object())) continue;
    BotEnemy e;
    e.object = &rocket->object();
    e.feet = e.aimPoint = at;
    const eng::Collider* c = rocket->_col.get();
    e.aimRadius = c ? std::min({c->bounds().extents.x, c->bounds().extents.y, c->bounds().extents.z}) : kChestRadius;
    e.distance = distance;
    e.visible = true;
    v.threats.push_back(e);
  }
  std::sort(v.threats.begin(), v.threats.end(),
            [](const BotEnemy& a, const BotEnemy& b) { return a.distance < b.distance; });
}

}  // namespace zedline
