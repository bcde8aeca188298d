#pragma once
// The health-kit power-up: using one heals the player at once.
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

class ItemIdentifier_Powerups;

class HealthKit {
 public:
  int healthAmount = 50;  // hit points one kit gives
  eng::AssetRef<eng::Sprite> icon;
  int powerupCount = 0;
  eng::Ref<ItemIdentifier_Powerups> _healthkitSlot;

  void fields(eng::FieldVisitor& v);
  /// Takes on the amount of the pickup just stored.
  void Initialize(int amount);
  /// Uses one: the player controller heals by healthAmount.
  void Consume();
};
