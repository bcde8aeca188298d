#pragma once
// The inventory screen (stand-in: only the open flag the player reads so far).
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class Inventory : public eng::Behaviour {
 public:
  static inline eng::Ref<Inventory> Instance;

  bool inventoryIsOpen = false;
  bool PauseGameWhileOpen = true;

  void onWake() override { Instance.reset(this); }
};
