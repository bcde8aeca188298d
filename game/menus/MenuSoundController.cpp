/*
 * Routes each menu sound operation to one shared play(), which is the only place that touches the
 * audio source. The operations differ only in the clip they hand over, and the registered names
 * let them be reached as component operations.
 */
#include "menus/MenuSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"

ENG_COMPONENT(MenuSoundController);
ENG_OPERATION(MenuSoundController, PlayEmptyGunSound);
ENG_OPERATION(MenuSoundController, PlayClickSound);
ENG_OPERATION(MenuSoundController, PlayEmptyMapSound);
ENG_OPERATION(MenuSoundController, PlayWeaponChangeSound);
ENG_OPERATION(MenuSoundController, PlayButtonPressSoundLoud);
ENG_OPERATION(MenuSoundController, PlayShopSound);

void MenuSoundController::fields(eng::FieldVisitor& v) {
  v("AS", AS);
  v("EmptyGunSound", EmptyGunSound);
  v("ButtonPressSoundLound", ButtonPressSoundLound);
  v("ShopSound", ShopSound);
  v("MapSound", MapSound);
  v("WeaponChangeSound", WeaponChangeSound);
  v("PlaySound", PlaySound);
}

// A missing source or an unset clip makes the call do nothing, so a menu may leave out sounds it
// does not use.
void MenuSoundController::play(const eng::AssetRef<eng::AudioClip>& clip) {
  if (AS && clip) AS->playOneShot(clip);
}

void MenuSoundController::PlayEmptyGunSound() { play(EmptyGunSound); }
// The click sound is the clip in PlaySound; ButtonPressSoundLound belongs to the loud press below.
void MenuSoundController::PlayClickSound() { play(PlaySound); }
void MenuSoundController::PlayEmptyMapSound() { play(MapSound); }
void MenuSoundController::PlayWeaponChangeSound() { play(WeaponChangeSound); }
void MenuSoundController::PlayButtonPressSoundLoud() { play(ButtonPressSoundLound); }
void MenuSoundController::PlayShopSound() { play(ShopSound); }
