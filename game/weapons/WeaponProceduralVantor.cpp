/*
 * Moves the held weapon once per physics step. The player state from the state manager selects
 * either a procedural offset, laid over the sway position, or a clip that is faded in while the
 * sway still runs. The equip motion takes precedence over both, and the reload motion is started
 * here as a routine of this behaviour.
 */
#include "weapons/WeaponProceduralVantor.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "player/VantorFPSController.h"
#include "player/gc_StateManager.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponShooter.h"

ENG_COMPONENT(WeaponProceduralVantor);

void WeaponProceduralVantor::fields(eng::FieldVisitor& v) {
  v("weaponType", weaponType);
  v("DebugTransform", DebugTransform);
  v("_weaponSway", _weaponSway);
  v("_weaponBob", _weaponBob);
  v("_weaponBobType", _weaponBobType);
  v("_animatedBob", _animatedBob);
  v("_weaponReload", _weaponReload);
  v("_equipSway", _equipSway);
}

void WeaponProceduralVantor::onFirstFrame() { _weaponBob.Initialize(); }

// Without a state manager the weapon gets neither bob nor sway, because both are reached only
// through WeaponBob.
void WeaponProceduralVantor::onPhysicsStep() {
  // A weapon being raised or lowered is moved by its equip motion alone.
  if (_equipSway.isEquipSway) return;
  if (gc_StateManager* states = gc_StateManager::Instance.get()) WeaponBob(states->currentPlayerState);
}

void WeaponProceduralVantor::WeaponBob(PlayerStates state) {
  if (DebugTransform) return;
  if (_weaponBobType == AnimationType::Procedural)
    ProceduralWeaponBob(state);
  else
    AnimatedWeaponBob(state);
}

// Writes an absolute position built from `swayed`, so offsets do not add up within a step. If
// several entries carry the state's name, the last one decides where the weapon ends up; if none
// does, the weapon stays at its sway position.
void WeaponProceduralVantor::bobPass(eng::Vec3 swayed, PlayerStates state, bool idleSpeed) {
  const std::string_view name = playerStateName(state);
  for (const BobState& b : _weaponBob.bobStates)
    if (b.headBobStateName == name)
      transform().setLocalPosition(swayed + _weaponBob.Offset(idleSpeed ? 1.0f : b.speed, b));
}

void WeaponProceduralVantor::ProceduralWeaponBob(PlayerStates state) {
  // A shooter whose `canTween` is false gets neither sway nor bob here, which leaves its local
  // position alone. A weapon without a WeaponShooter is not held back.
  if (weaponType == ::WeaponType::Shooter)
    if (auto* shooter = object().getComponent<WeaponShooter>(); shooter && !shooter->ironSightProperties.canTween)
      return;
  // Sway already moves the weapon, so it keeps drifting when bobbing is off. The next step's Sway
  // starts from the position the bob left behind.
  const eng::Vec3 p = _weaponSway.Sway(object());
  if (!_weaponBob.enableBobbing) return;
  bobPass(p, state, false);
  // Both passes start from the same `p`, so while idle the position taken at speed 1 replaces that
  // of the first pass.
  if (state == PlayerStates::Idle) bobPass(p, state, true);
}

void WeaponProceduralVantor::AnimatedWeaponBob(PlayerStates state) {
  eng::ClipPlayer* clips = _animatedBob.WeaponAnimation.get();
  if (!clips) {
    eng::log::warnOnce(fmt::format("WeaponProceduralVantor \"{}\": animated bob without a clip player", object().name));
    return;
  }
  if (weaponType == ::WeaponType::Shooter) {
    if (auto* shooter = object().getComponent<WeaponShooter>()) {
      // The clips are left untouched while firing or reloading, so a bob clip does not fade over a
      // recoil or reload clip.
      if (shooter->weaponState == WeaponState::Firing || shooter->weaponState == WeaponState::Reloading) return;
      VantorFPSController* player = VantorFPSController::Instance.get();
      if (player && player->Inputs.ironsightInput) {
        // Aiming holds the idle clip and returns before Sway, so look input does not shift the
        // sights.
        if (!_animatedBob.IdleAnimation.empty()) clips->crossFade(_animatedBob.IdleAnimation);
        return;
      }
    }
  } else if (weaponType == ::WeaponType::Melee) {
    if (auto* melee = object().getComponent<WeaponMelee>(); melee && !melee->_MeleeAttack.canAttack) return;
  }
  // The returned position is not needed here, as the clip supplies the bob.
  _weaponSway.Sway(object());

  const std::string* clip = nullptr;
  float speed = 1;
  switch (state) {
    case PlayerStates::Idle: clip = &_animatedBob.IdleAnimation; speed = _animatedBob.IdleAnimationSpeed; break;
    case PlayerStates::Walking: clip = &_animatedBob.WalkAnimation; speed = _animatedBob.WalkAnimationSpeed; break;
    case PlayerStates::Running: clip = &_animatedBob.RunAnimation; speed = _animatedBob.RunAnimationSpeed; break;
    case PlayerStates::Crouching:
      clip = &_animatedBob.CrouchAnimation;
      speed = _animatedBob.CrouchAnimationSpeed;
      break;
    // No clip is chosen in the air or on landing, so the one already playing carries on.
    case PlayerStates::Jumping:
    case PlayerStates::Landing: break;
  }
  if (!clip || clip->empty()) return;
  clips->setSpeed(*clip, speed);
  clips->crossFade(*clip);
}

void WeaponProceduralVantor::StartProceduralReloadVantor(eng::SceneObject& weapon) {
  if (weaponType == ::WeaponType::Melee) return;
  if (_weaponReload._ReloadType == AnimationType::Animation)
    startRoutine(_weaponReload.StartAnimationReloading(weapon.ref()), "StartAnimationReloading");
  else
    startRoutine(_weaponReload.StartProceduralReloading(weapon.ref(), _weaponSway), "StartProceduralReloading");
}
