#pragma once
// The infinite-ammunition power-up: while active shots leave the magazine as it is.
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

class ItemIdentifier_Powerups;

class InfiniteAmmo {
 public:
  float InfiniteAmmoDuration = 10;  // seconds
  eng::AssetRef<eng::Sprite> icon;
  bool isActive = false;
  int powerupCount = 0;
  eng::Ref<ItemIdentifier_Powerups> _InfiniteAmmoSlot;

  void fields(eng::FieldVisitor& v);
  /// Takes on the values of the pickup just stored.
  void Initialize(float duration);
  /// Uses one: starts its timer bar and switches the effect on (the bar switches it off).
  void Consume();
};
