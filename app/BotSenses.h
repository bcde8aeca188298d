#pragma once
// What the autoplay bot sees each frame, read from the world the way a player reads the screen:
// where it stands and looks, the enemies still standing (and which of them it can see), and its
// weapon's counters on the HUD. Nothing here changes the world.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Types.h"

#include "engine/scene/Ref.h"

namespace eng {
class CanvasGroup;
class Scene;
class SceneObject;
class Text;
}  // namespace eng
class CameraController;
class CountedEnemy;
class Powerups_Pickup;
class ShooterAIStateManager;
class ThrowableItem_Pickup;
class TurretProjectile;
class Weapon_Pickup;
class WeaponHandler;

namespace zedline {

struct BotEnemy {
  eng::SceneObject* object = nullptr;
  /// Feet position and the point the bot aims at: the head when a ray reaches the head collider
  /// itself (a head shot kills at once, so a pistol's rounds last a whole level), else the chest.
  eng::Vec3 feet{0}, aimPoint{0};
  /// The aim point is on the head.
  bool head = false;
  /// Radius of the part aimed at (m), which sets how close the sights must be before firing.
  float aimRadius = 0;
  /// Metres from the eye to the aim point.
  float distance = 0;
  /// A ray from the eye reaches the enemy before anything else.
  bool visible = false;
  /// Flat distance the bot keeps from it where it can (m): a turret is fought from beyond its reach.
  float standOff = 0;
  /// Flat distance within which it fires at the bot (m), where it is known and it moves (a
  /// soldier): the bot fights it from further off.
  float reach = 0;
  /// The level counts it (an enemy soldier does not).
  bool counted = true;
  /// A turret whose gun points at the bot: it is about to fire, or firing.
  bool aimsAtBot = false;
};

/// A pickup lying in the level (a weapon or its rounds, a power-up), grown to full size.
struct BotItem {
  eng::SceneObject* object = nullptr;
  eng::Vec3 position{0};
  /// Flat metres from the player's feet.
  float distance = 0;
  /// It gives a weapon or rounds (rather than a power-up).
  bool ammunition = false;
  /// A health kit or invincibility, what a badly hurt player wants.
  bool healing = false;
  /// A weapon the player has not got yet.
  bool newWeapon = false;
};

/// A thrown item that has yet to go off and would harm the player within its radius.
struct BotDanger {
  eng::Vec3 position{0};
  float radius = 0;
};

struct BotView {
  bool hasPlayer = false;
  /// The player is alive and in control (not dead, not frozen by a cutscene).
  bool playerActive = false;
  eng::Vec3 feet{0}, eye{0}, forward{0, 0, 1};
  /// Where the look is heading (the camera's target yaw and pitch, degrees).
  float lookYaw = 0, lookPitch = 0;
  float lookSensitivity = 5;
  std::vector<BotEnemy> enemies;
  /// Index in enemies of the nearest visible one, -1 when none is visible.
  int target = -1;
  const BotEnemy* targetEnemy() const { return target < 0 ? nullptr : &enemies[static_cast<std::size_t>(target)]; }
  /// The nearest enemy, visible or not (enemies are sorted by distance), else nullptr.
  const BotEnemy* nearest() const { return enemies.empty() ? nullptr : &enemies.front(); }
  /// The nearest enemy to walk to: turrets (standOff > 0) only once nothing else is left, as
  /// walking up to one that is out of sight ends in its reach, and a standing turret before
  /// anything within its stand-off (a zombie in a turret's yard is reached through its fire);
  /// soldiers never (the level does not count them: they are fought where they are met).
  const BotEnemy* nextToSeek() const;
  /// Pickups in the level, nearest first.
  std::vector<BotItem> items;
  const BotItem* nearestItem() const { return items.empty() ? nullptr : &items.front(); }
  /// Rockets in sight flying at the bot, nearest first: shot down before anything else.
  std::vector<BotEnemy> threats;
  /// While the target is a turret: a spot to fight it from (peek) with a spot out of its sight
  /// a step away (cover), both on the mesh near the bot.
  bool hasCover = false;
  eng::Vec3 peek{0}, cover{0};
  /// A turret is the nearest enemy but there is no cover near the bot to fight it from: a peek and
  /// cover pair at its stand-off distance, the one nearest the bot, to walk to first.
  bool hasApproach = false;
  eng::Vec3 approachPeek{0}, approachCover{0};
  int health = 0;
  /// Health kits and invincibilities held (the inventory's power-ups page).
  int kitsHeld = 0;
  bool hasWeapon = false;
  int ammo = 0, capacity = 0, reserve = 0;
  bool reloading = false, equipping = false;
  /// A shot fired along the look now would strike the target first (a pickup lying in the way
  /// stops rounds as surely as a wall).
  bool clearShot = true;
  /// The weapon in hand is a blade, reaching this far (m).
  bool melee = false;
  float meleeReach = 0;
  /// The selected throwable: how many are left, its launch speed (m/s) and blast radius (m); a
  /// throw is under way.
  int throwables = 0;
  float throwSpeed = 0, blastRadius = 0;
  /// Linear drag of the thrown item (per second), which shortens its flight.
  float throwDrag = 0;
  bool throwing = false;
  /// Live thrown items that can hurt the player.
  std::vector<BotDanger> dangers;
  /// What the HUD's interaction prompt offers ("Open Door", "Pickup Key"), empty while hidden.
  std::string prompt;
};

class BotSenses {
 public:
  /// Aims at the head when a ray reaches it; false aims at the chest only (--bot-aim body).
  bool aimAtHead = true;
  /// Distance under which the bot aims at the head rather than the chest (m).
  float headAimRange = 40;
  /// Furthest the bot can see an enemy (m); enemies further away are listed, never visible.
  float sightRange = 60;
  /// Flat distance kept from turrets (m): beyond the reach of their sensing, close enough to hit
  /// their base with most shots.
  float turretStandOff = 20;
  /// Flat distance kept from enemy soldiers where the bot can (m): beyond their sight.
  float soldierReach = 16;
  /// A turret's gun within this angle of the bot (degrees) aims at it.
  float turretAimCone = 75;
  /// Rockets nearer than this (m) and flying at the bot are threats.
  float rocketWatchRange = 30;

  /// Fills `view` from the current scene.
  void look(eng::Scene& scene, BotView& view) const;

 private:
  void lookForItems(eng::Scene& scene, BotView& view) const;
  bool lineOfSight(eng::Vec3 eye, eng::Vec3 point, const eng::SceneObject& enemy) const;
  /// A round of the weapon in hand fired from `from` at `point` strikes `enemy` first.
  bool lineOfFire(eng::Vec3 from, eng::Vec3 point, const eng::SceneObject& enemy) const;
  /// The first thing a ray from `from` to `point` (and a little past) meets on `mask` is part of
  /// `enemy`, or nothing is.
  bool rayReaches(eng::Vec3 from, eng::Vec3 point, const eng::SceneObject& enemy, eng::LayerMask mask, bool triggers,
                  float slack) const;
  /// A ray from the eye meets `part` (a collider of the enemy) before anything else.
  bool reaches(eng::Vec3 eye, eng::Vec3 point, const eng::SceneObject& part) const;
  /// Lists the enemy soldiers still standing.
  void lookForSoldiers(eng::Scene& scene, BotView& view) const;
  /// Keeps the last target in sight for a moment after a ray last reached it.
  void rememberSight(BotEnemy& enemy, double now) const;
  /// Lists the rockets flying at the bot.
  void watchRockets(eng::Scene& scene, BotView& view) const;
  /// A spot on the navigation mesh on one of `rings` (m) around `centre` from which `enemy` cannot
  /// be seen, with one a step to the side from which it can (peek). `nearestToBot` picks the pair
  /// whose peek lies nearest the bot; otherwise the first found, inner rings first.
  bool findCover(const BotView& view, const BotEnemy& enemy, const eng::SceneObject& self, eng::Vec3 centre,
                 std::span<const float> rings, bool nearestToBot, eng::Vec3& peek, eng::Vec3& cover) const;
  /// findCover's answer, looked for again only once the bot has walked away from where it last
  /// looked, the enemy is another one, or a few frames have passed (the search casts hundreds
  /// of rays).
  bool coverFrom(const BotView& view, const BotEnemy& enemy, const eng::SceneObject& self, eng::Vec3& peek,
                 eng::Vec3& cover) const;
  /// Fills the view's approach to `turret`, looked for again at most once a second.
  void planApproach(BotView& view, const BotEnemy& turret, const eng::SceneObject& self) const;
  /// Something other than `self` stands between `from` and `to` before `enemy` does.
  bool blocked(eng::Vec3 from, eng::Vec3 to, const eng::SceneObject& enemy, const eng::SceneObject& self) const;
  /// What the HUD's interaction prompt offers, from the prompt's group and text (looked up again
  /// only once they are gone).
  std::string promptText(eng::Scene& scene) const;

  // Lists read each frame, kept so that looking allocates nothing once they have grown.
  struct Seen {
    std::vector<CountedEnemy*> enemies;
    std::vector<ShooterAIStateManager*> soldiers;
    std::vector<TurretProjectile*> rockets;
    std::vector<Weapon_Pickup*> weapons;
    std::vector<Powerups_Pickup*> powerups;
    std::vector<ThrowableItem_Pickup*> throwables;
    std::vector<WeaponHandler*> handlers;
    eng::Ref<eng::CanvasGroup> promptIcon;
    eng::Ref<eng::Text> promptLabel;
    const eng::Scene* promptScene = nullptr;
    int promptRetry = 0;
    // The last cover search: for which enemy, from where, its answer and how long it holds.
    const eng::SceneObject* coverEnemy = nullptr;
    eng::Vec3 coverFeet{0}, coverPeek{0}, coverSpot{0};
    bool coverFound = false;
    int coverFramesLeft = 0;
    // What the rounds of the weapon in hand strike.
    eng::LayerMask shotMask = 0;
    bool shotTriggers = false;
    // The last target and when a ray last reached it (game seconds).
    const eng::SceneObject* target = nullptr;
    double targetSeen = -1;
  };
  mutable Seen seen_;
  /// The last approach found, for which turret and when (game seconds).
  struct Approach {
    const eng::SceneObject* turret = nullptr;
    double at = -1;
    bool found = false;
    eng::Vec3 peek{0}, cover{0};
  };
  mutable Approach approach_;
};

}  // namespace zedline
