/*
 * Grants a weapon for certain levels and presents it in a popup. UnlockGun opens the popup and
 * looks up the weapon of the selected level; UnlockWeapon then stores the grant and fills in the
 * picture and name. Ownership is kept in the preferences under "Weapon" plus the id.
 */
#include "menus/GunUnlockScript.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuControllerScript.h"

ENG_COMPONENT(GunUnlockScript);
ENG_OPERATION(GunUnlockScript, UnlockGun);
ENG_OPERATION(GunUnlockScript, UnlockWeapon);

void GunInfo::fields(eng::FieldVisitor& v) {
  v("Name", Name);
  v("GunImage", GunImage);
}

void GunUnlockScript::fields(eng::FieldVisitor& v) {
  v("GunImage", GunImage);
  v("GunNameText", GunNameText);
  v("Guns", Guns);
}

// Level 12 gives id 3, while level 11 is not in the table and gives 0, which UnlockGun takes as
// nothing to grant.
int GunUnlockScript::milestoneWeapon(int levelIndex) {
  for (const Milestone& m : kMilestones)
    if (m.level == levelIndex) return m.weaponId;
  return 0;
}

void GunUnlockScript::UnlockGun() {
  if (auto* group = object().getComponent<eng::CanvasGroup>()) {
    group->interactable = true;
    group->blocksRaycasts = true;
    group->alpha = 1;
  }
  if (const int id = milestoneWeapon(MainMenuControllerScript::SelectedLevel)) UnlockWeapon(id);
}

// A stored 1 closes the popup, 0 grants the weapon, and other values change nothing.
void GunUnlockScript::UnlockWeapon(int WeaponID) {
  eng::log::info("Unlock WeaponID: " + std::to_string(WeaponID));
  const std::string key = "Weapon" + std::to_string(WeaponID);
  const int owned = eng::prefs().getInt(key);
  if (owned == 1) {
    eng::log::info("Already Unlocked");
    object().setActive(false);
    return;
  }
  if (owned != 0) return;
  eng::log::info("Not Unlocked");
  // Saved before the picture is looked up, so an id without an entry in Guns is still granted.
  eng::prefs().setInt(key, 1);
  eng::prefs().flush();
  const int index = WeaponID - 1;
  if (index < 0 || index >= static_cast<int>(Guns.size())) {
    eng::log::warn("GunUnlockScript: no picture or name for weapon id " + std::to_string(WeaponID));
    return;
  }
  const GunInfo& info = Guns[static_cast<std::size_t>(index)];
  if (GunImage) GunImage->sprite = info.GunImage;
  if (GunNameText) GunNameText->text = info.Name;
}
