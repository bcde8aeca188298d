#pragma once
// One kind of throwable the player carries: its throwing arm, the item it launches, the launch
// speed, the stock and its icon.
#include <string>

#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "weapons/ThrowableItem.h"
#include "weapons/WeaponThrowable.h"

struct Throwables {
  std::string ItemName;
  /// The first-person throwing object of this kind.
  eng::Ref<WeaponThrowable> Throwable;
  /// Template of the launched item; its ItemName names the kind for pickups and selection.
  eng::Ref<ThrowableItem> _ThrowableItem;
  /// Launch speed added to the item (m/s).
  float _ThrowForce = 25;
  /// Items of this kind the player holds.
  int _ItemQuantity = 10;
  eng::AssetRef<eng::Sprite> _ItemIcon;
  /// The kind is in the player's inventory (has a slot and can be thrown).
  bool AddToInventory = true;

  void fields(eng::FieldVisitor& v) {
    v("ItemName", ItemName);
    v("Throwable", Throwable);
    v("_ThrowableItem", _ThrowableItem);
    v("_ThrowForce", _ThrowForce);
    v("_ItemQuantity", _ItemQuantity);
    v("_ItemIcon", _ItemIcon);
    v("AddToInventory", AddToInventory);
  }
};
