#pragma once
// The scene-wide power-up manager (stand-in: the effects the player reads).
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "items/DamageMultiplier.h"
#include "items/InfiniteAmmo.h"
#include "items/Invincibility.h"
#include "items/SpeedBoost.h"

class PowerupsManager : public eng::Behaviour {
 public:
  static inline eng::Ref<PowerupsManager> Instance;

  Invincibility _Invincibility;
  SpeedBoost _SpeedBoost;
  DamageMultiplier _DamageMultiplier;
  InfiniteAmmo _InfiniteAmmo;

  void onWake() override { Instance.reset(this); }
};
