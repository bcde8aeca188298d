#pragma once
// The invincibility power-up: while active the player's health does not fall.
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

class ItemIdentifier_Powerups;

class Invincibility {
 public:
  float InvincibilityDuration = 10;  // seconds
  eng::AssetRef<eng::Sprite> icon;
  bool isActive = false;
  int powerupCount = 0;
  eng::Ref<ItemIdentifier_Powerups> _InvincibilitySlot;

  void fields(eng::FieldVisitor& v);
  /// Takes on the values of the pickup just stored.
  void Initialize(float duration);
  /// Uses one: starts its timer bar and switches the effect on (the bar switches it off).
  void Consume();
};
