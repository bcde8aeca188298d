#pragma once
// The speed-boost power-up: while active the locomotion adds SpeedBoostAmount to its speed.
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

class ItemIdentifier_Powerups;

class SpeedBoost {
 public:
  float SpeedBoostAmount = 5;  // added speed, m/s
  float SpeedBoostDuration = 10;  // seconds
  eng::AssetRef<eng::Sprite> icon;
  bool isActive = false;
  int powerupCount = 0;
  eng::Ref<ItemIdentifier_Powerups> _SpeedBoostSlot;

  void fields(eng::FieldVisitor& v);
  /// Takes on the values of the pickup just stored.
  void Initialize(float amount, float duration);
  /// Uses one: starts its timer bar and switches the effect on (the bar switches it off).
  void Consume();
};
