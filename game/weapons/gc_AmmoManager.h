#pragma once
// The scene-wide owner of the weapon in hand (stand-in: only what the player reads so far).
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/SceneObject.h"

class gc_AmmoManager : public eng::Behaviour {
 public:
  static inline eng::Ref<gc_AmmoManager> Instance;

  eng::Ref<eng::SceneObject> _currentWeapon;
  int currentWeaponCurrentAmmo = 0;
  bool isReloading = false;
  bool isEquipping = false;
  bool isThrowing = false;

  void onWake() override { Instance.reset(this); }
};
