#include "app/BotPilot.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace zedline {

namespace {
constexpr float kStrafePeriod = 1.2f;
constexpr float kRouteRefresh = 1.0f;
constexpr float kStuckAfter = 1.0f;
constexpr float kUnstickFor = 0.8f;
constexpr float kStuckSpeed = 0.3f;  // m/s under which a walking bot counts as stuck
constexpr float kWalkConeDegrees = 35;
constexpr float kNavSearchRange = 3;
constexpr float kEyeLevelPitch = 0;
constexpr float kCloseRange = 4;  // inside this the fire cone opens up
constexpr float kHeadAimShare = 0.7f;  // share of the head's radius the aim must be inside
constexpr float kGoalReachShare = 0.4f;  // a goal (cover) is reached closer than a path corner
constexpr float kStandOffSlack = 3;
constexpr float kStaleFight = 8;       // s on one target without a kill...
constexpr float kWalkInFor = 4;        // ...and the bot walks to it for this long
constexpr float kCoverRun = 7;         // m: cover further than this is no use under fire
constexpr float kReturnFire = 3.2f;    // s: a turret's return fire is over by then
constexpr float kStepShare = 0.38f;   // share of a step's direction along an axis that presses its key
constexpr float kHideMax = 8;          // s    // beyond a stand-off distance, walk in only this much further out
constexpr float kThrowAimDegrees = 2;  // the throw goes once the arc's aim is this close
constexpr float kSlashShare = 0.7f;    // the blade closes in to this share of its reach
constexpr float kSlashCone = 15;       // and slashes with the target this close to the sights (degrees)
constexpr float kGravity = 9.81f;
constexpr float kThrowClearance = 0.4f;  // height above a group's feet that must be in plain view (m)

float yawTo(eng::Vec3 d) { return std::atan2(d.x, d.z) * eng::mathx::kRad2Deg; }
float pitchTo(eng::Vec3 d) { return -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * eng::mathx::kRad2Deg; }
float flatDistance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

void BotPilot::reset() {
  throwCooldown_ = 0;
  route_.clear();
  routeTarget_ = nullptr;
  routeAge_ = stuckTimer_ = unstickTimer_ = strafeTimer_ = hideTime_ = returnFire_ = 0;
  duel_ = nullptr;
  hiding_ = hasCover_ = false;
  lastHealth_ = -1;
  strafe_ = 0;
  hasHome_ = false;
  unreachable_.clear();
  chasedItem_ = nullptr;
  chaseTime_ = 0;
}

void BotPilot::release(eng::Input& input) {
  for (eng::Key k : {eng::Key::W, eng::Key::S, eng::Key::A, eng::Key::D, eng::Key::Mouse0, eng::Key::R, eng::Key::E,
                     eng::Key::Space, eng::Key::G, eng::Key::F})
    input.setKey(k, false);
  input.setAxis("Mouse X", 0);
  input.setAxis("Mouse Y", 0);
  reloadHeld_ = switchHeld_ = throwHeld_ = interactHeld_ = false;
}

void BotPilot::handleInteraction(const BotView& v, eng::Input& input) {
  // A closed door on the way is opened, a key is taken; an open door is left open.
  const bool wanted = v.prompt == "Open Door" || v.prompt == "Pickup Key";
  const bool tap = wanted && !interactHeld_;
  input.setKey(eng::Key::F, tap);
  interactHeld_ = tap;
}

void BotPilot::walk(eng::Input& input, bool forward, bool back, int strafe) {
  if (dangerMove_ != 0) {
    // Away from a live grenade, whatever the fight wants.
    forward = dangerMove_ > 0;
    back = dangerMove_ < 0;
  }
  input.setKey(eng::Key::W, forward && !back);
  input.setKey(eng::Key::S, back);
  input.setKey(eng::Key::A, strafe < 0);
  input.setKey(eng::Key::D, strafe > 0);
}

void BotPilot::aim(const BotView& v, eng::Input& input, eng::Vec3 point) {
  const eng::Vec3 d = point - v.eye;
  const float yawStep = std::clamp(eng::mathx::deltaAngle(v.lookYaw, yawTo(d)) * aimGain, -maxTurn, maxTurn);
  const float pitchStep = std::clamp((pitchTo(d) - v.lookPitch) * aimGain, -maxTurn, maxTurn);
  const float sensitivity = v.lookSensitivity > 0 ? v.lookSensitivity : 1;
  // The look adds "Mouse X" x sensitivity to the yaw and takes "Mouse Y" x sensitivity off the pitch.
  input.setAxis("Mouse X", yawStep / sensitivity);
  input.setAxis("Mouse Y", -pitchStep / sensitivity);
}

float BotPilot::aimError(const BotView& v, eng::Vec3 point) const {
  const eng::Vec3 d = glm::normalize(point - v.eye);
  const float c = std::clamp(glm::dot(d, glm::normalize(v.forward)), -1.0f, 1.0f);
  return std::acos(c) * eng::mathx::kRad2Deg;
}

void BotPilot::handleWeapon(const BotView& v, eng::Input& input, bool engaged) {
  // A blade needs no rounds: it stays in hand once the firearms ran dry.
  if (v.melee) {
    input.setKey(eng::Key::R, false);
    input.setKey(eng::Key::E, false);
    reloadHeld_ = switchHeld_ = false;
    return;
  }
  // Keys are tapped: held for one frame, then let go, as a player presses them.
  const bool emptyMagazine = v.hasWeapon && v.ammo == 0 && !v.reloading && !v.equipping;
  const bool wantSwitch = emptyMagazine && v.reserve == 0;
  const bool wantReload = !v.reloading && !v.equipping && v.reserve > 0 &&
                          (v.ammo == 0 || (!engaged && v.capacity > 0 && v.ammo < v.capacity));
  const bool reload = wantReload && !reloadHeld_;
  const bool next = wantSwitch && !switchHeld_;
  input.setKey(eng::Key::R, reload);
  input.setKey(eng::Key::E, next);
  reloadHeld_ = reload;
  switchHeld_ = next;
}

void BotPilot::watchProgress(const BotView& v, bool moving, float dt, eng::Input& input) {
  const float speed = dt > 0 ? flatDistance(v.feet, lastFeet_) / dt : 0;
  lastFeet_ = v.feet;
  input.setKey(eng::Key::Space, false);
  if (unstickTimer_ > 0) {
    unstickTimer_ -= dt;
    return;
  }
  stuckTimer_ = moving && speed < kStuckSpeed ? stuckTimer_ + dt : 0;
  if (stuckTimer_ > kStuckAfter) {
    stuckTimer_ = 0;
    unstickTimer_ = kUnstickFor;
    unstickSide_ = random_.range(0, 2) == 0 ? -1 : 1;
    route_.clear();
    // A low wall (the zombies vault it) is jumped the way a player would: one tap of jump.
    input.setKey(eng::Key::Space, true);
  }
}

const BotEnemy* BotPilot::turretInReach(const BotView& v) const {
  for (const BotEnemy& e : v.enemies)
    if (e.visible && e.standOff > 0 && flatDistance(v.feet, e.feet) < e.standOff) return &e;
  return nullptr;
}

void BotPilot::fight(const BotView& v, const BotEnemy& t, const BotEnemy& pace, eng::Input& input, float dt) {
  aim(v, input, t.aimPoint);
  const float error = aimError(v, t.aimPoint);
  // On the head, fire only once the sights sit inside it: a miss wastes a round the level may need.
  // A turret too: its base is small at the distance it is fought from.
  const float outlineCone = std::atan2(t.aimRadius * kHeadAimShare, t.distance) * eng::mathx::kRad2Deg;
  const float cone = t.head || t.standOff > 0 ? outlineCone : t.distance < kCloseRange ? fireCone * 3 : fireCone;
  const bool fire = error < cone && v.clearShot && v.ammo > 0 && !v.reloading;
  input.setKey(eng::Key::Mouse0, fire);
  // A round at a turret turns its gun on the bot for seconds.
  if (fire && t.standOff > 0) returnFire_ = kReturnFire;
  if (t.standOff > 0 && &pace == &t && hasCover_) {
    // From the peek spot, its cover a step away: no strafing about in its line of fire.
    stepToward(v, peek_, input);
    watchProgress(v, false, dt, input);
    return;
  }

  strafeTimer_ -= dt;
  if (strafeTimer_ <= 0) {
    strafeTimer_ = kStrafePeriod;
    strafe_ = random_.range(-1, 2);
  }
  const float flat = flatDistance(v.feet, pace.feet);
  const float keep = std::max(pace.standOff, pace.reach);
  const bool back = !holdPosition_ && flat < std::max(keepAway, keep);
  const bool forward = !holdPosition_ && &pace == &t && flat > std::max(closeIn, keep + kStandOffSlack) &&
                       error < kWalkConeDegrees;
  int side = holdPosition_ ? 0 : strafe_;
  if (unstickTimer_ > 0) side = unstickSide_;
  walk(input, forward, back, side);
  watchProgress(v, forward || back, dt, input);
}

void BotPilot::stepToward(const BotView& v, eng::Vec3 point, eng::Input& input) {
  // Walks there whatever way it faces (forward, back and sideways steps), the aim left alone.
  const eng::Vec3 to{point.x - v.feet.x, 0, point.z - v.feet.z};
  const float distance = glm::length(to);
  if (distance < cornerReach * kGoalReachShare) {
    walk(input, false, false, 0);
    return;
  }
  const eng::Vec3 ahead = eng::mathx::normalizeSafe(eng::Vec3(v.forward.x, 0, v.forward.z));
  const eng::Vec3 right = glm::cross(eng::kUp, ahead);
  const float along = glm::dot(to, ahead) / distance, across = glm::dot(to, right) / distance;
  walk(input, along > kStepShare, along < -kStepShare, across > kStepShare ? 1 : across < -kStepShare ? -1 : 0);
}

namespace {
/// Where a throw at `pitch` radians lands, in flat metres, for an item that leaves the eye at
/// `speed` m/s with `drag` per second and falls `height` metres to the ground.
float throwRange(float pitch, float speed, float drag, float height) {
  constexpr float kDt = 0.02f;
  float x = 0, y = height, vx = speed * std::cos(pitch), vy = speed * std::sin(pitch);
  const float keep = std::exp(-drag * kDt);
  for (int i = 0; i < 1000 && y > 0; ++i) {
    vy -= kGravity * kDt;
    vx *= keep;
    vy *= keep;
    x += vx * kDt;
    y += vy * kDt;
  }
  return x;
}

/// The pitch (radians) of a throw that lands `distance` metres off; none when even the longest
/// throw falls short.
std::optional<float> throwPitch(float distance, float speed, float drag, float height) {
  constexpr float kLongest = 0.75f;  // ~43 degrees: about the furthest throw with drag
  float lo = -0.35f, hi = kLongest;
  if (throwRange(hi, speed, drag, height) < distance) return std::nullopt;
  for (int i = 0; i < 24; ++i) {
    const float mid = 0.5f * (lo + hi);
    (throwRange(mid, speed, drag, height) < distance ? lo : hi) = mid;
  }
  return 0.5f * (lo + hi);
}
}  // namespace

bool BotPilot::openGround(const BotView& v, const BotEnemy& e) const {
  // A wall in front of the group would stop the grenade and shield them from it.
  const eng::Vec3 low = e.feet + eng::Vec3(0, kThrowClearance, 0);
  const eng::Vec3 d = low - v.eye;
  eng::RayHit hit;
  if (!eng::physics::raycast(v.eye, d, hit, glm::length(d), eng::physics::kDefaultRaycastLayers, false)) return true;
  for (const eng::Transform* t = hit.object ? &hit.object->transform() : nullptr; t; t = t->parent())
    if (&t->object() == e.object) return true;
  return false;
}

bool BotPilot::throwAtGroup(const BotView& v, eng::Input& input, float dt) {
  throwCooldown_ = std::max(0.0f, throwCooldown_ - dt);
  input.setKey(eng::Key::G, false);
  // The item leaves the hand along the look a moment after the press: the aim is held till then.
  if (throwHeld_ || (v.throwing && holdingThrow_)) {
    throwHeld_ = false;
    holdingThrow_ = v.throwing || !throwStarted_;
    throwStarted_ = throwStarted_ || v.throwing;
    aim(v, input, throwAim_);
    input.setKey(eng::Key::Mouse0, false);
    walk(input, false, false, 0);
    return holdingThrow_;
  }
  holdingThrow_ = throwStarted_ = false;
  if (v.throwables < 1 || v.throwing || v.reloading || v.equipping || throwCooldown_ > 0 || v.throwSpeed <= 0) return false;
  // The throw leaves the hands empty for a second: not with an enemy close by.
  for (const BotEnemy& e : v.enemies)
    if (flatDistance(v.feet, e.feet) < throwSafeRange) return false;
  // The spot: a visible enemy far enough off with enough others around it. The grenade lands
  // short of it, where the group will be when it goes off.
  const float height = v.eye.y - v.feet.y;
  const BotEnemy* spot = nullptr;
  float lift = 0;
  for (const BotEnemy& e : v.enemies) {
    const float d = flatDistance(v.feet, e.feet) - throwLead;
    if (!e.visible || d < v.blastRadius + throwMargin) continue;
    int group = 0;
    for (const BotEnemy& o : v.enemies)
      if (flatDistance(o.feet, e.feet) < v.blastRadius * throwGroupShare) ++group;
    if (group < throwGroup || !openGround(v, e)) continue;
    const std::optional<float> pitch = throwPitch(d, v.throwSpeed, v.throwDrag, height);
    if (!pitch) continue;  // out of reach
    lift = *pitch;
    spot = &e;
    break;
  }
  if (!spot) return false;
  const float d = flatDistance(v.feet, spot->feet) - throwLead;
  const eng::Vec3 flat = glm::normalize(eng::Vec3(spot->feet.x - v.eye.x, 0, spot->feet.z - v.eye.z));
  const eng::Vec3 aimPoint = v.eye + (flat * std::cos(lift) + eng::Vec3(0, std::sin(lift), 0)) * d;
  aim(v, input, aimPoint);
  input.setKey(eng::Key::Mouse0, false);
  walk(input, false, false, 0);
  if (aimError(v, aimPoint) < kThrowAimDegrees) {
    input.setKey(eng::Key::G, true);
    throwHeld_ = holdingThrow_ = true;
    throwAim_ = aimPoint;
    throwCooldown_ = throwPause;
  }
  return true;
}

void BotPilot::slash(const BotView& v, const BotEnemy& t, eng::Input& input, float dt) {
  aim(v, input, t.aimPoint);
  const float flat = flatDistance(v.feet, t.feet);
  const float error = aimError(v, t.aimPoint);
  input.setKey(eng::Key::Mouse0, flat < v.meleeReach && error < kSlashCone);
  const bool forward = flat > v.meleeReach * kSlashShare && error < kWalkConeDegrees;
  walk(input, forward, false, unstickTimer_ > 0 ? unstickSide_ : 0);
  watchProgress(v, forward, dt, input);
}

void BotPilot::seek(const BotView& v, const BotEnemy& e, eng::Input& input, float dt) {
  input.setKey(eng::Key::Mouse0, false);
  walkTo(v, e.object, e.feet, input, dt);
}

bool BotPilot::takeCover(const BotView& v, const BotEnemy* target, eng::Input& input, float dt) {
  // A turret answers every hit with seconds of fire at any range. Hurt while fighting one, the bot
  // steps out of its sight and comes back once that fire is over and the gun has turned away.
  const bool hurt = lastHealth_ >= 0 && v.health < lastHealth_;
  lastHealth_ = v.health;
  returnFire_ = std::max(0.0f, returnFire_ - dt);
  if (target && target->standOff > 0) {
    duel_ = target->object;
    // The spot it runs to stays put while it hides: looked for from a spot that is half in the
    // open, a fresh search may well pick one in the turret's line of fire.
    // And the pair is kept while the bot fights from it: the search from each new step would
    // pick another one, and the bot would shuffle between them.
    const bool keep = hasCover_ && flatDistance(peek_, v.feet) < kCoverRun;
    if (v.hasCover && !hiding_ && !keep) cover_ = v.cover, peek_ = v.peek, hasCover_ = true;
    outOfSight_ = 0;
  }
  const BotEnemy* turret = nullptr;
  for (const BotEnemy& e : v.enemies)
    if (e.object == duel_) turret = &e;
  if (!turret) {
    duel_ = nullptr;
    hasCover_ = hiding_ = false;
    return false;
  }
  // Hurt, or its gun turning on the bot after a round the bot fired at it: out of its sight
  // before the fire comes.
  const bool underFire = hurt || (returnFire_ > 0 && turret->aimsAtBot);
  if (!hiding_ && underFire && hasCover_ && flatDistance(cover_, v.feet) < kCoverRun) {
    hiding_ = true;
    hideTime_ = 0;
  }
  if (!hiding_) return backToPeek(v, target, *turret, input, dt);
  hideTime_ += dt;
  // It comes out with a full magazine: a reload in the open is seconds under fire.
  const bool loaded = !v.reloading && (v.ammo >= v.capacity || v.reserve == 0);
  if ((hideTime_ > kReturnFire && !turret->aimsAtBot && loaded) || hideTime_ > kHideMax) {
    hiding_ = false;
    route_.clear();
    return backToPeek(v, target, *turret, input, dt);
  }
  input.setKey(eng::Key::Mouse0, false);
  if (flatDistance(cover_, v.feet) < cornerReach * kGoalReachShare)
    walk(input, false, false, 0);
  else
    walkTo(v, nullptr, cover_, input, dt);
  return true;
}

bool BotPilot::backToPeek(const BotView& v, const BotEnemy* target, const BotEnemy& turret, eng::Input& input, float dt) {
  // Out of its sight (in cover, or a step too far) with nothing else to fight: back to the spot
  // it was fought from, eyes on it, rather than walking at it. A spot it cannot be seen from
  // after all is given up after a while.
  if (target || !hasCover_) return false;
  outOfSight_ += dt;
  if (outOfSight_ > kHideMax || flatDistance(peek_, v.feet) > kCoverRun) {
    hasCover_ = false;
    return false;
  }
  aim(v, input, turret.aimPoint);
  input.setKey(eng::Key::Mouse0, false);
  stepToward(v, peek_, input);
  watchProgress(v, false, dt, input);
  return true;
}

bool BotPilot::givenUp(const BotView& v, const BotItem& item) const {
  if (std::find(unreachable_.begin(), unreachable_.end(), item.object) != unreachable_.end()) return true;
  // A pickup within the reach of a standing turret or soldier waits until it is down.
  for (const BotEnemy& e : v.enemies)
    if (flatDistance(e.feet, item.position) < std::max(e.standOff, e.reach)) return true;
  return false;
}

const BotItem* BotPilot::wantedItem(const BotView& v, bool engaged) const {
  // Out of rounds (or nearly), the nearest rounds are worth breaking off a fight for.
  const bool short_ = v.hasWeapon && v.ammo + v.reserve < lowAmmo;
  if (short_) {
    for (const BotItem& i : v.items)
      if (i.ammunition && i.distance < ammoRunRange && !givenUp(v, i)) return &i;
  }
  // A weapon not yet carried, unless an enemy is about to reach the bot on the way.
  const BotEnemy* closest = v.nearest();
  if (!closest || closest->distance > newWeaponSafe)
    for (const BotItem& i : v.items)
      if (i.newWeapon && i.distance < newWeaponRange && !givenUp(v, i)) return &i;
  if (v.health > 0 && v.health < lowHealth && v.kitsHeld == 0) {
    for (const BotItem& i : v.items)
      if (i.healing && i.distance < ammoRunRange && !givenUp(v, i)) return &i;
  }
  if (engaged) return nullptr;
  for (const BotItem& i : v.items)
    if (!givenUp(v, i)) return i.distance < pickupRange ? &i : nullptr;
  return nullptr;
}

void BotPilot::walkTo(const BotView& v, const eng::SceneObject* who, eng::Vec3 goal, eng::Input& input, float dt) {
  routeAge_ += dt;
  if (route_.empty() || routeTarget_ != who || routeAge_ > kRouteRefresh) {
    routeAge_ = 0;
    routeTarget_ = who;
    route_.clear();
    if (eng::NavSystem* nav = eng::NavSystem::current()) {
      eng::Vec3 from = v.feet, to = goal;
      nav->nearest(v.feet, kNavSearchRange, from);
      nav->nearest(goal, kNavSearchRange, to);
      const eng::NavPath path = nav->findPath(from, to);
      if (path.status != eng::PathStatus::Invalid) route_.assign(path.corners.begin(), path.corners.end());
    }
    if (route_.empty()) route_.push_back(goal);
  }
  while (route_.size() > 1 && flatDistance(route_.front(), v.feet) < cornerReach) route_.erase(route_.begin());
  const eng::Vec3 corner = route_.front();
  // Look along the route at eye level, so an enemy round the corner is seen at once.
  const eng::Vec3 lookPoint{corner.x, v.eye.y, corner.z};
  aim(v, input, lookPoint);
  const float yawError = std::fabs(eng::mathx::deltaAngle(v.lookYaw, yawTo(corner - v.eye)));
  const bool forward = yawError < kWalkConeDegrees;
  walk(input, forward, false, unstickTimer_ > 0 ? unstickSide_ : 0);
  watchProgress(v, forward, dt, input);
}

void BotPilot::drive(const BotView& v, eng::Input& input, float dt) {
  if (!v.hasPlayer || !v.playerActive) {
    release(input);
    return;
  }
  if (!hasHome_) {
    home_ = v.feet;
    hasHome_ = true;
  }
  // A rocket on its way is shot down first: one would end the run.
  const BotEnemy* target = v.threats.empty() ? v.targetEnemy() : &v.threats.front();
  dangerMove_ = 0;
  for (const BotDanger& d : v.dangers)
    if (flatDistance(v.feet, d.position) < d.radius + throwMargin) {
      // Forward or back, whichever leads away from it.
      const eng::Vec3 away = v.feet - d.position;
      dangerMove_ = glm::dot(eng::Vec3(v.forward.x, 0, v.forward.z), away) >= 0 ? 1 : -1;
    }
  // In cover the magazine is filled for the next look out.
  handleWeapon(v, input, target != nullptr && !hiding_);
  handleInteraction(v, input);
  if (v.threats.empty() && throwAtGroup(v, input, dt)) { return; }
  if (v.threats.empty() && takeCover(v, target, input, dt)) { return; }
  // A fight that goes nowhere (an enemy seen through a window it cannot be shot through) is left
  // for a while: the bot walks the mesh to it instead.
  engagedTime_ = target && target->object == engaged_ ? engagedTime_ + dt : 0;
  engaged_ = target ? target->object : nullptr;
  walkInTimer_ -= dt;
  // Not an armed one: walking up to it is what its cover and stand-off avoid.
  const bool armed = target && (target->standOff > 0 || target->reach > 0);
  if (engagedTime_ > kStaleFight && v.health == engagedHealth_ && !armed) {
    walkInTimer_ = kWalkInFor;
    engagedTime_ = 0;
  }
  if (engagedTime_ == 0) engagedHealth_ = v.health;
  if (target && walkInTimer_ > 0 && v.threats.empty()) {
    seek(v, *target, input, dt);
    return;
  }
  if (const BotItem* item = wantedItem(v, target != nullptr)) {
    chaseTime_ = item->object == chasedItem_ ? chaseTime_ + dt : 0;
    chasedItem_ = item->object;
    // A pickup that stays out of reach (on a roof, behind a fence) is left where it lies.
    if (chaseTime_ > itemGiveUp) unreachable_.push_back(item->object);
    input.setKey(eng::Key::Mouse0, false);
    walkTo(v, item->object, item->position, input, dt);
  } else if (target && v.melee) {
    slash(v, *target, input, dt);
  } else if (target) {
    // A rocket is shot down while backing out of the reach of the turret that fired it.
    const BotEnemy* turret = v.threats.empty() ? nullptr : turretInReach(v);
    fight(v, *target, turret ? *turret : *target, input, dt);
  } else if (v.hasApproach && flatDistance(v.feet, v.approachPeek) > cornerReach) {
    // To the spot a turret is fought from, rather than straight at it.
    input.setKey(eng::Key::Mouse0, false);
    walkTo(v, nullptr, v.approachPeek, input, dt);
  } else if (const BotEnemy* next = v.nextToSeek()) {
    seek(v, *next, input, dt);
  } else if (flatDistance(v.feet, home_) > homeReach) {
    input.setKey(eng::Key::Mouse0, false);
    walkTo(v, nullptr, home_, input, dt);
  } else {
    walk(input, false, false, 0);
    input.setKey(eng::Key::Mouse0, false);
    const float pitchStep = (kEyeLevelPitch - v.lookPitch) * aimGain;
    input.setAxis("Mouse X", 0);
    input.setAxis("Mouse Y", -pitchStep / (v.lookSensitivity > 0 ? v.lookSensitivity : 1));
  }
}

}  // namespace zedline
