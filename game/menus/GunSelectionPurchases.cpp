// The weapon shop's purchases: weapons, models and skins.
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Text.h"
#include "menus/GunSelection.h"
#include "progress/SavedProgress.h"
#include "menus/WeaponHelperScript.h"


namespace {
// The child of a model's button that is its lock.
constexpr int kModelLockChild = 1;
}  // namespace

// A price equal to the balance passes. A negative one is refused because pay() subtracts the price
// and would add coins. NoPricePannel opens only when the price is above the balance.
bool GunSelection::affordable(int price, const std::string& what) {
  if (price < 0) {
    eng::log::warn("Shop: " + what + " has a negative price (" + std::to_string(price) + "); not sold");
    return false;
  }
  if (price <= TotalPrice) return true;
  if (NoPricePannel) NoPricePannel->setActive(true);
  return false;
}

// Expects a price that affordable() has accepted, since the balance is not checked again here.
// With TotalPrice 1000 and a price of 300, 700 is stored and then shown.
bool GunSelection::pay(int price, const std::function<void()>& marks, const std::string& what) {
  const int balance = TotalPrice - price;
  // The caller's ownership marks and the new balance go into one transaction, so that a purchase
  // is not recorded without its payment or the other way round.
  const bool stored = eng::prefs().transaction([&] {
    marks();
    eng::prefs().setInt(progress::kCoinsKey, balance);
  });
  if (!stored) {
    eng::log::error("Shop: buying " + what + " could not be saved; nothing was charged");
    return false;
  }
  // The balance in memory follows only after the save has succeeded, so a failed purchase leaves
  // it as it was.
  TotalPrice = balance;
  showBalance();
  return true;
}

// A purchase made while the note is still up cancels the pending hide, so the note stays for its
// full time again.
void GunSelection::showPurchased() {
  if (!ShowpurchasedText) return;
  ShowpurchasedText->object().setActive(true);
  // The note goes away by itself, so that it never sits over what the player does next.
  cancelInvoke("hidePurchased");
  invoke("hidePurchased", kPurchasedNoticeSeconds, [this] {
    if (ShowpurchasedText) ShowpurchasedText->object().setActive(false);
  });
}

void GunSelection::BuyWeapon(int WeaponNo) {
  WeaponClassificationss* e = entry(WeaponNo, "BuyWeapon");
  if (!e) return;
  const std::string what = "weapon " + std::to_string(WeaponNo) + " (" + e->WeaponName + ")";
  if (e->isAvailable) {
    eng::log::info("Shop: " + what + " is already owned");
    return;
  }
  // The weapon id sits on the lock object. A helper that is not null also proves that GunLock
  // exists, which the setActive call after payment relies on.
  auto* helper = e->GunLock ? e->GunLock->getComponent<WeaponHelperScript>() : nullptr;
  if (!helper || helper->WeaponID <= 0 || !e->Weapon) {
    eng::log::warn("Shop: " + what + " has no weapon id or display to unlock; not sold");
    return;
  }
  const int price = e->WeaponPrice;
  if (!affordable(price, what)) return;
  const std::string marker = e->Weapon->tag;
  const bool paid = pay(price, [&] {
    eng::prefs().setInt("BuyWeapon", WeaponNo);
    eng::prefs().setInt(e->WeaponName, 0);
    eng::prefs().setString("UnlockedWeapon" + e->WeaponName, marker);
    // GunUnlockScript::UnlockWeapon reads this same key, so a weapon bought here counts as owned
    // there. Id 3 writes "Weapon3".
    eng::prefs().setInt("Weapon" + std::to_string(helper->WeaponID), 1);
  }, what);
  if (!paid) return;
  eng::prefs().flush();
  // Changed only after payment, so a failed save leaves the weapon for sale. This flag is what
  // turns away a second purchase.
  e->isAvailable = true;
  e->WeaponPrice = 0;
  e->GunLock->setActive(false);
  showPurchased();
}

// The result points into the weapon's own lists, so it holds only while they are not resized. Both
// lists must have an entry m; otherwise both pointers are null, which is what callers test for.
GunSelection::ModelRef GunSelection::model(int weapon, int m, const char* action) {
  WeaponClassificationss* e = entry(weapon, action);
  if (!e) return {};
  if (m < 0 || m >= static_cast<int>(e->WeaponObject.size()) || m >= static_cast<int>(e->WeaponsObjectSprites.size())) {
    eng::log::warn(std::string(action) + ": weapon " + std::to_string(weapon) + " has no model " + std::to_string(m));
    return {};
  }
  return {&e->WeaponObject[static_cast<std::size_t>(m)], &e->WeaponsObjectSprites[static_cast<std::size_t>(m)]};
}

void GunSelection::BuyGunModel(int ModelNo) {
  const int w = eng::prefs().getInt("Weapon");
  ModelRef ref = model(w, ModelNo, "BuyGunModel");
  if (!ref.model || !ref.model->WeaponObject) return;
  eng::SceneObject& button = ref.model->WeaponObject->object();
  const std::string what = "model " + std::to_string(ModelNo) + " of weapon " + std::to_string(w);
  const std::string key = "UnlockedGunModel" + button.name;
  if (eng::prefs().getString(key) == "pistol" + std::to_string(ModelNo)) {
    eng::log::info("Shop: " + what + " is already owned");
    return;
  }
  const int price = ref.model->GunPrice;
  if (!affordable(price, what)) return;
  // The button's tag is what gets stored, while the ownership check above and GunModelCheck
  // compare with "pistol" plus the index. The button of model 1 must therefore be tagged "pistol1"
  // to count as owned.
  const std::string marker = button.tag;
  const bool paid = pay(price, [&] {
    eng::prefs().setInt("BuyGunModel", ModelNo);
    eng::prefs().setString(key, marker);
  }, what);
  if (!paid) return;
  if (eng::Transform* lock = button.transform().child(kModelLockChild)) lock->object().setActive(false);
  ref.model->GunPrice = 0;
  showPurchased();
}

// ModelNo is the index of the skin here. The model and the weapon come from the stored "GunNo" and
// "Weapon", so both must have been selected before this is called.
void GunSelection::BuyGunModelTextures(int ModelNo) {
  const int skin = ModelNo;
  const int g = eng::prefs().getInt("GunNo");
  const int w = eng::prefs().getInt("Weapon");
  ModelRef ref = model(w, g, "BuyGunModelTextures");
  if (!ref.skins) return;
  const std::string what = "skin " + std::to_string(skin) + " of model " + std::to_string(g) + " of weapon " + std::to_string(w);
  const auto& locks = ref.skins->Lock;
  const auto& prices = ref.skins->Textureprice;
  // A skin needs both a price and a lock object, since the lock's name forms the key and its tag
  // becomes the stored marker.
  if (skin < 0 || skin >= static_cast<int>(locks.size()) || skin >= static_cast<int>(prices.size()) ||
      !locks[static_cast<std::size_t>(skin)]) {
    eng::log::warn("Shop: there is no " + what);
    return;
  }
  eng::SceneObject& lock = *locks[static_cast<std::size_t>(skin)];
  const std::string key = "UnlockedGunModelTexture" + lock.name;
  if (eng::prefs().getString(key) == "texture" + std::to_string(skin)) {
    eng::log::info("Shop: " + what + " is already owned");
    return;
  }
  const int price = prices[static_cast<std::size_t>(skin)];
  if (!affordable(price, what)) return;
  const std::string marker = lock.tag;
  const bool paid = pay(price, [&] {
    eng::prefs().setInt("BuyGunModelTexture", skin);
    eng::prefs().setString(key, marker);
  }, what);
  if (!paid) return;
  lock.setActive(false);
  showPurchased();
}
