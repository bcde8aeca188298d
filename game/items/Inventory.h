#pragma once
// The inventory screen (stand-in: the open flag the player reads and the power-up slots).
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "items/InventoryUI.h"
#include "items/PowerupType.h"

class ItemIdentifier_Powerups;

class Inventory : public eng::Behaviour {
 public:
  static inline eng::Ref<Inventory> Instance;

  bool inventoryIsOpen = false;
  bool PauseGameWhileOpen = true;
  InventoryUI _InventoryUI;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;

  /// A new slot of `type` in the power-ups page; nullptr when the screen has no slot template.
  ItemIdentifier_Powerups* AddInventorySlot_Powerups(PowerupType type);
};
