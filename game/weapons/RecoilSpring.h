#pragma once
// A weapon's kick at each shot and its spring back to the resting pose.
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/SceneObject.h"
#include "weapons/AnimationType.h"

class WeaponShooter;
class WeaponProceduralVantor;

struct RecoilSpring {
  AnimationType RecoilType = AnimationType::Animation;
  /// Kick distance backwards along local z.
  float recoilPositionFactor = 1;
  /// Kick angle in degrees, taken off the local x angle.
  float recoilRotationFactor = 1;
  /// Seconds the position takes to spring back.
  float speed = 2;
  eng::Ref<eng::ClipPlayer> RecoilAnimation;
  std::string FireRecoilAnimationName = "Fire";
  float AnimationSpeed = 1;
  eng::Ref<eng::SceneObject> weapon;
  eng::Ref<WeaponShooter> _shooter;
  eng::Ref<WeaponProceduralVantor> _wpm;
  eng::Vec3 defPos{0};
  eng::Vec3 defRot{0};
  eng::Vec3 ironSightRot{0};
  eng::Vec3 recoilPos{0};
  eng::Vec3 recoilRot{0};

  /// Rotation return rate: the gap closed per second of step time (a fifth per 0.02 s step).
  static constexpr float kRotationReturnRate = 10;

  void fields(eng::FieldVisitor& v);
  /// `shooter` is null for a melee weapon.
  void Initialize(eng::SceneObject& w, WeaponShooter* shooter, WeaponProceduralVantor* wpm);
  /// One procedural kick from the weapon's pose at this moment.
  void Recoil();
  /// Straight line from the last kicked position back to defPos (the aim pose while aimed) over
  /// `time` seconds.
  eng::Routine returnToPos(float time);
  /// Every physics step of the active firearm: the rotation eases back to rest (or to the aim).
  void returnToRot_Shooter();
  /// Every frame of a melee weapon.
  void returnToRot_Melee();
};
