#pragma once
// A melee weapon: while it is in hand it gathers the targets in a short cone in front of the
// camera and, while the fire input is held and the last swing has ended, plays the next swing and
// deals its damage once to every gathered target at the swing's moment of impact.
#include <string>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "weapons/MeleeAttackAnimationProperties.h"
#include "weapons/MeleeAttackFOVProperties.h"
#include "weapons/MeleeAttackProperties.h"
#include "weapons/MeleeHitParticleFX.h"
#include "weapons/RecoilSpring.h"

class VantorFPSController;

class WeaponMelee : public eng::Behaviour {
 public:
  std::string WeaponName;
  /// Index in the weapon handler's list, set when the handler prepares it.
  int Weapon_ID = 0;
  /// Owned and usable in this level; the weapon handler honours it.
  bool isAvailable = true;
  MeleeAttackProperties _MeleeAttack;
  MeleeAttackAnimationProperties _MeleeAnimations;
  MeleeAttackFOVProperties _MeleeAttackRange;
  MeleeHitParticleFX _MeleeHitParticles;
  RecoilSpring recoilProperties;
  eng::Ref<VantorFPSController> _controller;
  /// Inspector page of the editor; nothing reads it at run time.
  int tabCount = 0;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onFrame() override;

  /// Starts a swing and its impact routine.
  void Attack();
  /// Waits for the swing's impact time, then deals its damage once.
  eng::Routine PrepareForAttack();
  /// Damages every gathered target once, with a fresh roll each, and empties the list.
  void ApplyDamage();

 private:
  eng::Routine startUp();
};
