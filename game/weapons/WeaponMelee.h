#pragma once
// A melee weapon (what the weapon handler and the weapon motion read; the swings arrive with the
// melee weapons).
#include <string>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "weapons/MeleeAttackProperties.h"
#include "weapons/RecoilSpring.h"

class WeaponMelee : public eng::Behaviour {
 public:
  std::string WeaponName;
  /// Index in the weapon handler's list, set when the handler prepares it.
  int Weapon_ID = 0;
  /// Owned and usable in this level; the weapon handler honours it.
  bool isAvailable = true;
  MeleeAttackProperties _MeleeAttack;
  RecoilSpring recoilProperties;

  void fields(eng::FieldVisitor& v) override {
    v("WeaponName", WeaponName);
    v("Weapon_ID", Weapon_ID);
    v("isAvailable", isAvailable);
    v("_MeleeAttack", _MeleeAttack);
    v("recoilProperties", recoilProperties);
  }
};
