#pragma once
// Keeps the ammunition manager's isEquipping set while it lives. A switch holds one from its start
// to the end of the raise, and each raise and lowering holds its own, so the flag never drops
// between the lowering of one weapon and the raise of the next.
#include "engine/scene/Ref.h"

class gc_AmmoManager;

class EquipMotionHold {
 public:
  /// Holds the scene's ammunition manager, if there is one.
  EquipMotionHold();
  ~EquipMotionHold();
  EquipMotionHold(const EquipMotionHold&) = delete;
  EquipMotionHold& operator=(const EquipMotionHold&) = delete;

 private:
  eng::Ref<gc_AmmoManager> ammo_;
};
