#pragma once
// The autoplay bot's hands: from what it sees, it sets the inputs a player would - the look axes,
// the movement keys, fire, reload and weapon switch. In a fight it turns to the nearest enemy it
// can see, fires once the sights are on it and keeps its distance; with nobody in sight it walks
// the navigation mesh towards the nearest enemy.
#include <vector>

#include "app/BotSenses.h"
#include "engine/core/Random.h"

namespace eng {
class Input;
}

namespace zedline {

class BotPilot {
 public:
  explicit BotPilot(std::uint64_t seed) : random_(seed) {}

  /// Fires once the aim is this close to a chest (degrees), widened up close; a head is aimed
  /// at more tightly (inside its own outline).
  float fireCone = 2.5f;
  /// Backs away from an enemy closer than this (m)...
  float keepAway = 5;
  /// ...and walks towards a visible one further than this.
  float closeIn = 18;
  /// Fastest turn per frame (degrees), a quick flick rather than a snap.
  float maxTurn = 12;
  /// Share of the remaining aim error turned per frame.
  float aimGain = 0.35f;
  /// Distance at which a path corner counts as reached (m).
  float cornerReach = 0.8f;
  /// With no enemy in sight, walks to pickups this close first (m)...
  float pickupRange = 25;
  /// ...and, with fewer rounds than this left in all, breaks off a fight for one this close.
  float lowAmmo = 12;
  float ammoRunRange = 30;
  /// Badly hurt with nothing in the bag to heal, it breaks off a fight for a health kit or
  /// invincibility this close (the same range as for rounds).
  int lowHealth = 40;
  /// A weapon it has not got is worth breaking off a fight for this close (m), while no enemy is
  /// closer than newWeaponSafe: for a bot that shoots bodies (a head shooter does better with the
  /// pistol it knows), so 0 unless --bot-aim body sets it.
  float newWeaponRange = 0;
  float newWeaponSafe = 8;
  /// A grenade is worth it for this many enemies around one spot...
  int throwGroup = 3;
  /// ...standing within this share of the blast radius of it.
  float throwGroupShare = 0.75f;
  /// Metres beyond the blast radius the spot must lie, so the thrower stays clear of it.
  float throwMargin = 4;
  /// Metres short of the group the grenade is aimed, for the ground the group covers meanwhile.
  float throwLead = 5;
  /// No throw while an enemy is closer than this (m).
  float throwSafeRange = 10;
  /// Seconds between two throws (the first must go off before the group is counted again).
  float throwPause = 4;
  /// With nothing to fight or pick up, walks back to where it stood when the level began if it is
  /// further than this from it (m): waves come in around the place the level starts the player.
  float homeReach = 4;
  /// Seconds the bot walks towards one pickup before it gives it up as out of reach.
  float itemGiveUp = 15;

  /// Sets this frame's inputs from `view`.
  void drive(const BotView& view, eng::Input& input, float dt);
  /// Lets go of every input (panels, cutscenes, the end of a level).
  void release(eng::Input& input);
  /// Forgets the route and timers (a new level).
  void reset();

 private:
  void aim(const BotView& view, eng::Input& input, eng::Vec3 point);
  float aimError(const BotView& view, eng::Vec3 point) const;
  /// Shoots at `target`; its steps keep the distance from `pace` (the target itself, or the
  /// turret whose rocket is the target).
  void fight(const BotView& view, const BotEnemy& target, const BotEnemy& pace, eng::Input& input, float dt);
  /// While rockets fly: the turret in sight whose reach the bot stands in, else nullptr.
  const BotEnemy* turretInReach(const BotView& view) const;
  void seek(const BotView& view, const BotEnemy& enemy, eng::Input& input, float dt);
  /// Walks the navigation mesh to `goal` (identified by `who`), looking along the route.
  void walkTo(const BotView& view, const eng::SceneObject* who, eng::Vec3 goal, eng::Input& input, float dt);
  /// The pickup worth walking to now, else nullptr.
  const BotItem* wantedItem(const BotView& view, bool engaged) const;
  /// Hurt while fighting a turret: out of its sight until its return fire is over.
  bool takeCover(const BotView& view, const BotEnemy* target, eng::Input& input, float dt);
  /// With the turret out of sight and no other target: back to the peek spot, facing it.
  bool backToPeek(const BotView& view, const BotEnemy* target, const BotEnemy& turret, eng::Input& input, float dt);
  /// A pickup not worth walking to: given up as out of reach, or guarded by a turret.
  bool givenUp(const BotView& view, const BotItem& item) const;
  void handleWeapon(const BotView& view, eng::Input& input, bool engaged);
  /// Aims and throws at a group worth a grenade; false when there is none (the fight goes on).
  bool throwAtGroup(const BotView& view, eng::Input& input, float dt);
  /// Nothing stands between the eye and the ground the enemy is on.
  bool openGround(const BotView& view, const BotEnemy& enemy) const;
  /// With a blade in hand: close in and slash once the target is within reach.
  void slash(const BotView& view, const BotEnemy& target, eng::Input& input, float dt);
  /// Opens a closed door or takes a key when the prompt offers it (a tap of interact).
  void handleInteraction(const BotView& view, eng::Input& input);
  void walk(eng::Input& input, bool forward, bool back, int strafe);
  /// Steps towards `point` on the keys, whichever way the bot faces.
  void stepToward(const BotView& view, eng::Vec3 point, eng::Input& input);
  /// Notices a walk that makes no headway and answers it with a jump and a sidestep.
  void watchProgress(const BotView& view, bool moving, float dt, eng::Input& input);

  eng::Random random_;
  std::vector<eng::Vec3> route_;
  const void* routeTarget_ = nullptr;
  float routeAge_ = 0;
  float strafeTimer_ = 0;
  int strafe_ = 0;
  float stuckTimer_ = 0;
  float unstickTimer_ = 0;
  int unstickSide_ = 1;
  eng::Vec3 lastFeet_{0};
  eng::Vec3 home_{0};
  /// Pickups given up as out of reach, and how long the current one has been walked to.
  std::vector<const eng::SceneObject*> unreachable_;
  const eng::SceneObject* chasedItem_ = nullptr;
  float chaseTime_ = 0;
  bool hasHome_ = false;
  bool reloadHeld_ = false;
  bool switchHeld_ = false;
  const eng::SceneObject* duel_ = nullptr;
  float hideTime_ = 0;
  /// Seconds of return fire the last round fired at a turret may still bring.
  float returnFire_ = 0;
  const eng::SceneObject* engaged_ = nullptr;
  float engagedTime_ = 0, walkInTimer_ = 0;
  int engagedHealth_ = 0;
  bool hiding_ = false, hasCover_ = false, holdPosition_ = false;
  int lastHealth_ = -1;
  eng::Vec3 cover_{0}, peek_{0};
  /// Seconds the duel's turret has been out of sight.
  float outOfSight_ = 0;
  bool throwHeld_ = false;
  /// A throw is on its way (pressed, not yet released by the hand) and the look it goes along.
  bool holdingThrow_ = false, throwStarted_ = false;
  eng::Vec3 throwAim_{0};
  /// A live grenade is too close: walks go forward (+1) or back (-1), whichever leads away.
  int dangerMove_ = 0;
  float throwCooldown_ = 0;
  bool interactHeld_ = false;
};

}  // namespace zedline
