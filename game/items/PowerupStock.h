#pragma once
// How many power-ups of one kind the player holds, and the inventory slot that shows them: the
// steps every kind shares when one is stored or used.
#include "engine/data/AssetRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "items/PowerupType.h"

class ItemIdentifier_Powerups;

namespace PowerupStock {

/// One more of `type`: the first one asks the inventory for a slot (locked while `running`, so
/// a kind whose effect still runs cannot be started twice), later ones update the slot's count.
void Add(PowerupType type, int& powerupCount, eng::Ref<ItemIdentifier_Powerups>& slot, bool running);
/// One fewer: the slot shows the new count, and goes away with the last one.
void Take(int& powerupCount, eng::Ref<ItemIdentifier_Powerups>& slot);
/// Unlocks the slot once the kind's effect has ended.
void Release(eng::Ref<ItemIdentifier_Powerups>& slot);
/// Starts the timer bar of a kind with a duration (nothing when the scene has no manager).
void StartTimer(float duration, const eng::AssetRef<eng::Sprite>& icon, PowerupType type);

}  // namespace PowerupStock
