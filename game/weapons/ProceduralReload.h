#pragma once
// A weapon's reload motion: lower, tilt, hold, untilt and raise in code, or a named clip.
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/SceneObject.h"
#include "weapons/AnimationType.h"

struct WeaponSway;

struct ProceduralReload {
  AnimationType _ReloadType = AnimationType::Procedural;
  /// The motion is running (the firearm refuses to shoot meanwhile).
  bool currentlyReloading = false;
  /// How far the weapon is lowered (local units) and tilted (Euler degrees).
  eng::Vec3 ReloadPositionOffset{-0.075f, -0.1f, -0.1f};
  eng::Vec3 ReloadRotationOffset{-45, 0, 30};
  /// Time unit of the procedural motion, seconds; the whole motion takes about three of them.
  float reloadDuration = 0.75f;
  eng::Ref<eng::ClipPlayer> weaponAnimation;
  std::string reloadAnimationName = "Reload";

  /// Fade into the reload clip, seconds.
  static constexpr float kReloadFade = 0.1f;

  void fields(eng::FieldVisitor& v);
  /// The procedural motion, one step per frame; holds the ammunition manager's isReloading.
  eng::Routine StartProceduralReloading(eng::Ref<eng::SceneObject> weapon, WeaponSway& _weaponSway);
  /// Plays the reload clip and waits for its length.
  eng::Routine StartAnimationReloading(eng::Ref<eng::SceneObject> weapon);
};
