/*
 * Runs the shop's coin balance, weapon choice, rewarded video and the start of a level. The first
 * frame reads the stored coins, restores the owned weapons and then selects weapon 0; from there
 * on the choice is kept in the preferences under "Weapon", and refreshBalance copies the stored
 * coins into TotalPrice. Nextscene puts up the loading image and starts the loadLevel routine,
 * which loads the scene or shows the missing scene panel instead.
 */
#include "menus/GunSelection.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Advertising.h"
#include "engine/services/AsyncLoad.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/LoadingBar.h"
#include "menus/MainMenuControllerScript.h"
#include "progress/SavedProgress.h"
#include "menus/VolumeSettings.h"
#include "progress/RewardedVideoReward.h"
#include "menus/WeaponHelperScript.h"

ENG_COMPONENT(GunSelection);
ENG_OPERATION(GunSelection, SelectWeapon);
ENG_OPERATION(GunSelection, BuyWeapon);
ENG_OPERATION(GunSelection, BackPrefenceReset);
ENG_OPERATION(GunSelection, BackPrefenceResetGunNo);
ENG_OPERATION(GunSelection, loadpreviousscene);
ENG_OPERATION(GunSelection, Nextscene);
ENG_OPERATION(GunSelection, showrewardOnbuttonclick);
ENG_OPERATION(GunSelection, showSoundAndMusicSliderValues);
ENG_OPERATION(GunSelection, BuyGunModel);
ENG_OPERATION(GunSelection, BuyGunModelTextures);
ENG_OPERATION(GunSelection, TexturePannelShow);
ENG_OPERATION(GunSelection, Changematerialindex);
ENG_OPERATION(GunSelection, ChnageMatterials);
ENG_OPERATION(GunSelection, GunModelCheck);

namespace {
// Added to GameEnviroment to get the scene's position: environment 0 loads position 2, environment
// 3 position 5.
constexpr int kGameplaySceneOffset = 2;
// The child of a weapon's list button that is its lock.
constexpr int kLockChild = 1;

// Lets callers switch objects that the content may have left unset.
void setActive(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void GunSelection::fields(eng::FieldVisitor& v) {
  v("loadingSlider", loadingSlider);
  v("loadingText", loadingText);
  v("Loadingimg", Loadingimg);
  v("NoPricePannel", NoPricePannel);
  v("TotalPrice", TotalPrice);
  v("TotalPriceText", TotalPriceText);
  v("ShowpurchasedText", ShowpurchasedText);
  v("Weaponss", Weaponss);
  v("currentWeapon_ID", currentWeapon_ID);
  v("nextWeapon_ID", nextWeapon_ID);
  v("TotalWeapons", TotalWeapons);
  v("currentweaponvalue", currentweaponvalue);
  v("soundslider", soundslider);
  v("musicslider", musicslider);
  v("SceneMissingPannel", SceneMissingPannel);
}

void GunSelection::onFirstFrame() {
  mainmenuscenebool = false;
  eng::time().setScale(1);
  if (!GunInstance) {
    GunInstance.reset(this);
  } else if (GunInstance.get() != this) {
    scene().destroy(object());
  }
  // Has to come before restoreWeapons, which reads "Weapon" + WeaponID: an entry whose helper has
  // WeaponID 1 therefore counts as owned from the start.
  eng::prefs().setInt("Weapon1", 1);
  refreshBalance();
  // Only correct after refreshBalance. Before that call TotalPrice still holds the value from the
  // scene data, and writing it would replace the player's coins.
  eng::prefs().setInt(progress::kCoinsKey, TotalPrice);
  restoreWeapons();
  // The shop opens on its first weapon and model, so what is bought is what is shown (the
  // selection of an earlier visit would send a model or skin purchase to another weapon).
  if (!Weaponss.empty()) {
    SelectWeapon(0);
    TexturePannelShow(0);
  }
  showSoundAndMusicSliderValues();
}

void GunSelection::refreshBalance() {
  const int stored = eng::prefs().getInt(progress::kCoinsKey, 0);
  TotalPrice = progress::readCoins();
  // readCoins can return a corrected number; comparing it with the raw one tells whether the store
  // must be rewritten to agree with what is shown.
  if (TotalPrice != stored) {
    eng::log::warn("Stored coin balance " + std::to_string(stored) + " is out of range; the shop counts it as " +
                   std::to_string(TotalPrice));
    eng::prefs().setInt(progress::kCoinsKey, TotalPrice);
  }
  showBalance();
}

void GunSelection::showBalance() {
  if (TotalPriceText) TotalPriceText->text = eng::text::decimal(TotalPrice);
}

// Ownership comes from the store: an entry's marker ("UnlockedWeapon" + name reading "Weapon" +
// its index) or its weapon id's key at 1 (a milestone reward) makes it owned. An owned weapon
// loses both locks and costs nothing, so it cannot be paid for twice.
void GunSelection::restoreWeapons() {
  // Replaces any count from the scene data, so the loop cannot run past the list.
  TotalWeapons = static_cast<int>(Weaponss.size());
  currentWeapon_ID = 0;
  for (int i = 0; i < TotalWeapons; ++i) {
    WeaponClassificationss& e = Weaponss[static_cast<std::size_t>(i)];
    const std::string tag = "Weapon" + std::to_string(i);
    // Entry 0 is always owned. Entry 2 named "X" is owned when "UnlockedWeaponX" reads "Weapon2",
    // so moving an entry in the list stops its saved marker from matching.
    bool owned = i == 0 || eng::prefs().getString("UnlockedWeapon" + e.WeaponName) == tag;
    // This key is built from the helper's WeaponID, not from the list index i; keep the two
    // numberings apart.
    if (auto* helper = e.GunLock ? e.GunLock->getComponent<WeaponHelperScript>() : nullptr)
      owned = owned || eng::prefs().getInt("Weapon" + std::to_string(helper->WeaponID)) == 1;
    if (!owned) continue;
    // The marker text doubles as the scene tag of the list button, so entry 2 looks for an object
    // tagged "Weapon2".
    if (eng::SceneObject* button = scene().findWithTag(tag))
      if (eng::Transform* lock = button->transform().child(kLockChild)) lock->object().setActive(false);
    e.isAvailable = true;
    e.WeaponPrice = 0;
    setActive(e.GunLock, false);
  }
}

// The pointer leads into Weaponss and holds only as long as that vector is not resized.
WeaponClassificationss* GunSelection::entry(int i, const char* action) {
  if (i >= 0 && i < static_cast<int>(Weaponss.size())) return &Weaponss[static_cast<std::size_t>(i)];
  eng::log::warn(std::string(action) + ": the shop has no weapon " + std::to_string(i));
  return nullptr;
}

void GunSelection::SelectWeapon(int id) {
  // A bad index leaves the shown panel and the stored choice as they were.
  if (!entry(id, "SelectWeapon")) return;
  currentWeapon_ID = id;
  // Every panel goes off first, so it does not matter which one was showing.
  for (auto& e : Weaponss) setActive(e.WeaponPannel, false);
  setActive(Weaponss[static_cast<std::size_t>(id)].WeaponPannel, true);
  eng::prefs().setInt("Weapon", id);
}

void GunSelection::BackPrefenceReset() { eng::prefs().setInt("Weapon", 0); }

void GunSelection::BackPrefenceResetGunNo() { eng::prefs().setInt("GunNo", 0); }

void GunSelection::loadpreviousscene() {
  // A static flag, so it outlives this scene's objects; the shop's next first frame lowers it
  // again.
  mainmenuscenebool = true;
  eng::SceneManager::get().loadScene("MainMenu");
}

void GunSelection::showrewardOnbuttonclick() {
  // The callback may run after the shop is gone, so it holds a Ref and tests it. The reward is
  // granted either way; only the refresh of the balance needs the shop.
  eng::ads::requestRewardedVideo([shop = eng::Ref<GunSelection>(this)] {
    progress::GrantRewardedVideoReward();
    if (shop) shop->refreshBalance();
  });
}

void GunSelection::showSoundAndMusicSliderValues() { VolumeSettings::apply({soundslider.get()}, {musicslider.get()}); }

void GunSelection::Nextscene() {
  eng::ads::show(eng::ads::Placement::Interstitial);
  eng::ads::hide(eng::ads::Placement::Banner);
  eng::ads::show(eng::ads::Placement::Rectangle);
  eng::time().setScale(1);
  // Takes down the notice of an earlier attempt that could not start.
  setActive(SceneMissingPannel, false);
  setActive(Loadingimg, true);
  startRoutine(loadLevel(), "loadLevel");
}

eng::Routine GunSelection::loadLevel() {
  // Lets a frame pass with the loading image active before the load begins.
  co_await eng::nextFrame();
  const int position = MainMenuControllerScript::GameEnviroment + kGameplaySceneOffset;
  // An environment whose level scene is not there yet: say so and stay in the shop, rather than
  // fill the bar for a load that cannot end.
  if (const std::string why = eng::SceneManager::get().problemWith(position); !why.empty()) {
    eng::log::warn("Environment " + std::to_string(MainMenuControllerScript::GameEnviroment) + " cannot start: " + why);
    setActive(Loadingimg, false);
    setActive(SceneMissingPannel, true);
    co_return;
  }
  // The routine waits here while the helper drives the slider and text from the running load.
  co_await fillLoadingBar(eng::SceneManager::get().loadSceneAsync(position), loadingSlider, loadingText);
}
