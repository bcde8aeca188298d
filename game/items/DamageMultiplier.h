#pragma once
// The damage power-up: while active bullet damage is multiplied by DamageMultiplierAmount.
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

class ItemIdentifier_Powerups;

class DamageMultiplier {
 public:
  int DamageMultiplierAmount = 2;  // factor
  float DamageMultiplierDuration = 10;  // seconds
  eng::AssetRef<eng::Sprite> icon;
  bool isActive = false;
  int powerupCount = 0;
  eng::Ref<ItemIdentifier_Powerups> _DamageMultiplierSlot;

  void fields(eng::FieldVisitor& v);
  /// Takes on the values of the pickup just stored.
  void Initialize(int amount, float duration);
  /// Uses one: starts its timer bar and switches the effect on (the bar switches it off).
  void Consume();
};
