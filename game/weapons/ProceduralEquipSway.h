#pragma once
// A weapon's equip motion: raising it from its lowered pose and lowering and hiding it, each over
// equipDuration seconds with the equip sound at the start.
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/SceneObject.h"
#include "weapons/WeaponSounds.h"

struct WeaponSway;
class WeaponShooter;

struct ProceduralEquipSway {
  /// Where the weapon sits when lowered, relative to its resting pose.
  eng::Vec3 equipPositionOffset{0};
  eng::Vec3 equipRotationOffset{0};
  /// Seconds for lowering or raising.
  float equipDuration = 1;
  /// A lowering or raising is running.
  bool isEquipSway = false;
  eng::AssetRef<eng::AudioClip> equipSound;
  /// Sounds used until a firearm hands over its own record (see linkSounds).
  WeaponSounds weaponSoundProperties;
  /// The lowered pose, computed once.
  eng::Vec3 _OffsetPosition{0};
  eng::Quat _OffsetRotation{1, 0, 0, 0};
  /// The resting pose, captured with the lowered pose.
  eng::Vec3 myLocalPos{0};
  eng::Quat myLocalRot{1, 0, 0, 0};

  void fields(eng::FieldVisitor& v);
  /// The lowered position for a weapon resting at p (computed on the first call).
  eng::Vec3 GetOffsetPositionForInit(eng::Vec3 p);
  /// The lowered rotation for a weapon resting at Euler r (computed on the first call).
  eng::Quat GetOffsetRotationForInit(eng::Vec3 r);
  /// Raise: shows the weapon and eases it to its resting pose, one step per frame.
  /// The pose arguments are not used: the resting pose is myLocalPos and myLocalRot.
  eng::Routine EquipSwayCoroutine(eng::Vec3 _weaponPos, eng::Vec3 _weaponRot, eng::Ref<eng::SceneObject> weapon);
  /// Lower: eases the weapon to its lowered pose, then hides it at its start position.
  eng::Routine Un_EquipSwayCoroutine(eng::Ref<eng::SceneObject> weapon, WeaponSway& _weaponSway);
  /// From now on the equip sound plays through this firearm's sounds (source and pitch).
  void linkSounds(WeaponShooter& shooter);

 private:
  void playEquipSound(const eng::SceneObject& weapon);
  WeaponSounds& sounds();
  eng::Ref<WeaponShooter> soundOwner_;
};
