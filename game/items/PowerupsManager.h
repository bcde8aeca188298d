#pragma once
// The scene-wide power-up manager: holds one state object per kind, stores what the player
// picks up and shows a timer bar for each effect that runs.
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/Sprite.h"
#include "items/DamageMultiplier.h"
#include "items/HealthKit.h"
#include "items/InfiniteAmmo.h"
#include "items/Invincibility.h"
#include "items/PowerupType.h"
#include "items/SpeedBoost.h"

class Powerups_Pickup;

class PowerupsManager : public eng::Behaviour {
 public:
  static inline eng::Ref<PowerupsManager> Instance;

  eng::Ref<eng::SceneObject> PowerupsHUD;
  eng::Ref<eng::SceneObject> PowerupsHUDPrefab;
  HealthKit _HealthKit;
  Invincibility _Invincibility;
  SpeedBoost _SpeedBoost;
  DamageMultiplier _DamageMultiplier;
  InfiniteAmmo _InfiniteAmmo;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;

  /// Stores one picked-up power-up of `type` with the pickup's values.
  void InitializePowerup(PowerupType type, Powerups_Pickup& pickup);
  /// Shows a timer bar of `duration` seconds under "PowerupsHUD"; it ends the kind's effect.
  void InstantiatePowerupHUD(float duration, const eng::AssetRef<eng::Sprite>& icon, PowerupType type);

  /// Uses one of `type` (the inventory slot's tap).
  void Consume(PowerupType type);
  /// Switches the effect of `type` off and unlocks its slot (the end of its timer bar).
  void EndEffect(PowerupType type);
  /// The icon designers gave `type`.
  const eng::AssetRef<eng::Sprite>& IconOf(PowerupType type) const;
  /// How many of `type` the player holds.
  int CountOf(PowerupType type) const;
};
