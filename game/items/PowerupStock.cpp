/*
 * Keeps a held count and its inventory slot in step for the power-up kinds, whose own count and
 * slot reference are passed in and changed in place.
 */
#include "items/PowerupStock.h"

#include "engine/scene/Scene.h"
#include "items/Inventory.h"
#include "items/ItemIdentifier_Powerups.h"
#include "items/PowerupsManager.h"

namespace PowerupStock {

void Add(PowerupType type, int& powerupCount, eng::Ref<ItemIdentifier_Powerups>& slot, bool running) {
  ++powerupCount;
  // A slot is also requested when the count is already above one but the reference is empty, so it
  // can come back.
  if (powerupCount == 1 || !slot) {
    Inventory* inventory = Inventory::Instance.get();
    slot.reset(inventory ? inventory->AddInventorySlot_Powerups(type) : nullptr);
    if (ItemIdentifier_Powerups* s = slot.get()) s->isActive = running;
  }
  if (ItemIdentifier_Powerups* s = slot.get()) s->SetCount(powerupCount);
}

void Take(int& powerupCount, eng::Ref<ItemIdentifier_Powerups>& slot) {
  --powerupCount;
  ItemIdentifier_Powerups* s = slot.get();
  if (!s) return;
  s->SetCount(powerupCount);
  // The reference is cleared with the slot, so the next Add asks for a new one.
  if (powerupCount == 0) {
    s->scene().destroy(s->object());
    slot.reset();
  }
}

void Release(eng::Ref<ItemIdentifier_Powerups>& slot) {
  if (ItemIdentifier_Powerups* s = slot.get()) s->isActive = false;
}

void StartTimer(float duration, const eng::AssetRef<eng::Sprite>& icon, PowerupType type) {
  if (PowerupsManager* manager = PowerupsManager::Instance.get()) manager->InstantiatePowerupHUD(duration, icon, type);
}

}  // namespace PowerupStock
