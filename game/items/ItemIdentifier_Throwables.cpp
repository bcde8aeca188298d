/*
 * Shows one throwable kind as a slot and forwards its tap to Inventory, which passes itemName to
 * the connected throwables handler. Icon and count are pushed in from outside through SetUI and
 * SetCount.
 */
#include "items/ItemIdentifier_Throwables.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Inventory.h"

ENG_COMPONENT(ItemIdentifier_Throwables);
ENG_OPERATION(ItemIdentifier_Throwables, OnItemSelect);

void ItemIdentifier_Throwables::fields(eng::FieldVisitor& v) {
  v("itemName", itemName);
  v("_Inventory", _Inventory);
  v("countText", countText);
}

void ItemIdentifier_Throwables::onFirstFrame() {
  if (!_Inventory) _Inventory = Inventory::Instance;
}

void ItemIdentifier_Throwables::SetUI(const eng::AssetRef<eng::Sprite>& icon) {
  if (eng::Transform* child = transform().find(kIconChild))
    if (auto* image = child->object().getComponent<eng::Image>()) image->sprite = icon;
}

void ItemIdentifier_Throwables::SetCount(int count) {
  if (eng::Text* label = countText.get()) label->text = std::to_string(count);
}

void ItemIdentifier_Throwables::OnItemSelect() {
  // Falls back on the instance, so a tap works even while _Inventory is unset.
  Inventory* inventory = _Inventory ? _Inventory.get() : Inventory::Instance.get();
  if (inventory) inventory->OnSelectThrowableItem(itemName);
}
