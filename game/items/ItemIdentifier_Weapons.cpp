/*
 * Shows one weapon as a slot and turns a tap into an equip action on WeaponHandler. Tapping the
 * current weapon's slot holsters it or draws it again, while another slot's tap switches weapons
 * or starts the first equip. The reload, equip and throw flags of gc_AmmoManager lock the slot
 * meanwhile.
 */
#include "items/ItemIdentifier_Weapons.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/WeaponIds.h"
#include "weapons/WeaponHandler.h"
#include "weapons/gc_AmmoManager.h"

ENG_COMPONENT(ItemIdentifier_Weapons);
ENG_OPERATION(ItemIdentifier_Weapons, OnItemSelect);

void ItemIdentifier_Weapons::fields(eng::FieldVisitor& v) {
  v("Weapon_ID", Weapon_ID);
  v("Icon", Icon);
  v("weaponNameText", weaponNameText);
  v("_WeaponHandler", _WeaponHandler);
  v("_isHolestered", _isHolestered);
}

WeaponHandler* ItemIdentifier_Weapons::handler() {
  // Searches the scene only while the reference is unset, so a handler given by Inventory is kept.
  if (!_WeaponHandler) _WeaponHandler.reset(scene().findObjectOfType<WeaponHandler>());
  return _WeaponHandler.get();
}

void ItemIdentifier_Weapons::onFirstFrame() { handler(); }

void ItemIdentifier_Weapons::onFrame() {
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
  const bool busy = ammo && (ammo->isReloading || ammo->isEquipping || ammo->isThrowing);
  if (auto* button = object().getComponent<eng::Button>()) button->interactable = !busy;
  if (auto* group = object().getComponent<eng::CanvasGroup>()) group->alpha = busy ? kLockedAlpha : 1;
}

void ItemIdentifier_Weapons::SetUI(const eng::AssetRef<eng::Sprite>& icon, const std::string& name) {
  if (eng::Image* image = Icon.get()) image->sprite = icon;
  if (eng::Text* label = weaponNameText.get()) label->text = name;
}

void ItemIdentifier_Weapons::OnItemSelect() {
  WeaponHandler* weapons = handler();
  if (!weapons) return;
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
  // Tested again here because the button's state is only as fresh as the last onFrame.
  if (ammo && (ammo->isReloading || ammo->isEquipping || ammo->isThrowing)) return;
  const int id = CurrentWeaponId();
  if (_isHolestered && id == Weapon_ID) {
    weapons->EquipCurrentWeapon(id);
    _isHolestered = false;
  } else if (id == Weapon_ID) {
    weapons->UnequipCurrentWeapon(id);
    _isHolestered = true;
    if (gc_AmmoManager* manager = gc_AmmoManager::Instance.get(); manager && manager->WeaponHUD)
      manager->WeaponHUD->alpha = 0;
  } else if (std::count_if(weapons->Weapons.begin(), weapons->Weapons.end(), IsOwned) > 1) {
    // With two owned weapons, current ID 3 and this slot's ID 5, the call is EquipWeapon(3, 5).
    // With one or none owned, the first-equip routine runs instead.
    weapons->EquipWeapon(id, Weapon_ID);
  } else {
    weapons->startRoutine(weapons->FirstEquipRoutine(), "FirstEquipRoutine");
  }
}
