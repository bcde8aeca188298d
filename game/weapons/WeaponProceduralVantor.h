#pragma once
// The procedural motion of a held weapon: sway and bob every physics step, and the owner of the
// weapon's reload and equip motions. Its weaponType tells the other weapon code what the weapon is.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "player/PlayerStates.h"
#include "player/UniversalBob.h"
#include "weapons/AnimatedBob.h"
#include "weapons/AnimationType.h"
#include "weapons/ProceduralEquipSway.h"
#include "weapons/ProceduralReload.h"
#include "weapons/WeaponSway.h"
#include "weapons/WeaponType.h"

class WeaponShooter;
class WeaponMelee;

class WeaponProceduralVantor : public eng::Behaviour {
 public:
  ::WeaponType weaponType = ::WeaponType::Shooter;
  /// While set, no procedural motion touches the weapon (for placing it by hand).
  bool DebugTransform = false;
  WeaponSway _weaponSway;
  UniversalBob _weaponBob;
  AnimationType _weaponBobType = AnimationType::Procedural;
  AnimatedBob _animatedBob;
  ProceduralReload _weaponReload;
  ProceduralEquipSway _equipSway;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onPhysicsStep() override;

  void WeaponBob(PlayerStates state);
  void ProceduralWeaponBob(PlayerStates state);
  void AnimatedWeaponBob(PlayerStates state);
  /// Starts the reload motion of this weapon's kind on this behaviour (none for melee weapons).
  void StartProceduralReloadVantor(eng::SceneObject& weapon);

 private:
  void bobPass(eng::Vec3 swayed, PlayerStates state, bool idleSpeed);
};
