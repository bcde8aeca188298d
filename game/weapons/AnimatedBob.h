/*
 * Groups the settings of a bob played from clips: the player to use and a clip name with its speed
 * for idling, walking, running and crouching. It only stores the values and lists them in
 * fields(); it plays nothing itself.
 */
#pragma once
// Clip-based weapon bob: one clip and playback speed per movement state.
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/data/Fields.h"

struct AnimatedBob {
  eng::Ref<eng::ClipPlayer> WeaponAnimation;
  std::string IdleAnimation;
  // A factor of 1 is normal speed.
  float IdleAnimationSpeed = 1;
  std::string WalkAnimation;
  float WalkAnimationSpeed = 1;
  std::string RunAnimation;
  float RunAnimationSpeed = 1;
  std::string CrouchAnimation;
  float CrouchAnimationSpeed = 1;

  void fields(eng::FieldVisitor& v) {
    v("WeaponAnimation", WeaponAnimation);
    v("IdleAnimation", IdleAnimation);
    v("IdleAnimationSpeed", IdleAnimationSpeed);
    v("WalkAnimation", WalkAnimation);
    v("WalkAnimationSpeed", WalkAnimationSpeed);
    v("RunAnimation", RunAnimation);
    v("RunAnimationSpeed", RunAnimationSpeed);
    v("CrouchAnimation", CrouchAnimation);
    v("CrouchAnimationSpeed", CrouchAnimationSpeed);
  }
};
