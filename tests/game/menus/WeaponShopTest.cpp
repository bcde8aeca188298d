// The weapon shop's purchases, models and skins on a shop built in code: three weapons, each with
// two models of two skins. The store is the in-memory one unless a test says otherwise.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Advertising.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Text.h"
#include "menus/GunSelection.h"
#include "menus/MainMenuControllerScript.h"
#include "menus/ShopChecks.h"
#include "menus/checktextures.h"
#include "progress/SavedProgress.h"
#include "menus/WeaponHelperScript.h"

namespace {

// Runs a weapon shop assembled in code from small price tables and checks what each purchase does
// to the balance, the stored ownership keys and the locks on display. Tests write the store first,
// because build() runs the shop's first frame and the balance and owned weapons are read then;
// afterwards they call the shop's methods directly. The "Weapon" and "GunNo" keys carry the
// current weapon and model between those calls. reopen() swaps the world but keeps the store,
// which shows what survives a visit. The shop instance, advert calls and chosen environment are
// static, so they are reset around the tests.
struct WeaponSpec {
  const char* name;
  int price;
  int weaponId;
};
// Entry 2's lock cover names weapon id 4, as a shop whose entries skip a weapon would.
constexpr WeaponSpec kWeapons[] = {{"Pistol", 0, 1}, {"Rifle", 100, 2}, {"Shotgun", 50, 4}};
// Indexed by model, as the list below is by skin, and the same for every weapon: the first is free
// and the second costs 50 or 30 coins.
constexpr int kModelPrices[] = {0, 50};
constexpr int kSkinPrices[] = {0, 30};

// Gives each skin its own name, such as "Test Skin 1-0-1" for weapon 1, model 0, skin 1. The
// materials are registered and looked up under it, so both sides must build it here.
std::string skinName(int w, int m, int s) { return "Test Skin " + std::to_string(w) + "-" + std::to_string(m) + "-" + std::to_string(s); }

// Holds the world behind a pointer so that one test can go through several visits to the shop.
class Shop : public ::testing::Test {
 protected:
  Shop() {
    eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    // The instance is static and could still refer to a shop from an earlier test's world.
    GunSelection::GunInstance.reset();
    eng::ads::clearCalls();
    // Registers 3 x 2 x 2 = 12 materials before any shop refers to them by name.
    for (int w = 0; w < 3; ++w)
      for (int m = 0; m < 2; ++m)
        for (int s = 0; s < 2; ++s) eng::Material::define(skinName(w, m, s), std::make_shared<eng::Material>("lit"));
  }
  ~Shop() override {
    GunSelection::GunInstance.reset();
    eng::ads::clearCalls();
  }

  /// The shop, not yet past its first frame.
  GunSelection& build() {
    eng::Scene& s = world().scene();
    // Kept inactive until the lists are complete, because the shop reads them when it starts.
    auto& o = s.createInactive("Shop");
    auto& shop = o.addComponent<GunSelection>();
    shop.TotalPriceText.reset(&s.create("Balance").addComponent<eng::Text>());
    // The notices start hidden, so an active one later means that the shop opened it.
    shop.NoPricePannel.reset(&s.createInactive("No Coins"));
    shop.ShowpurchasedText.reset(&s.createInactive("Purchased").addComponent<eng::Text>());
    for (int w = 0; w < 3; ++w) {
      WeaponClassificationss e;
      e.WeaponName = kWeapons[w].name;
      e.WeaponPrice = kWeapons[w].price;
      auto& button = s.create(std::string(kWeapons[w].name) + " Button");
      // This tag is the value a purchase stores under the weapon's "UnlockedWeapon" key, for
      // example "Weapon1" for the Rifle.
      button.tag = "Weapon" + std::to_string(w);
      // The order of the children matters: the lock has to be child 1, where weaponLockShown()
      // looks for it. The models below follow the same layout.
      s.create("Icon", &button.transform());
      s.create("Lock", &button.transform());
      e.Weapon.reset(&button);
      auto& cover = s.create(std::string(kWeapons[w].name) + " Buy");
      // The id on the cover, not the entry's position, decides which ownership key is written.
      cover.addComponent<WeaponHelperScript>().WeaponID = kWeapons[w].weaponId;
      e.GunLock.reset(&cover);
      e.WeaponPannel.reset(&s.createInactive(std::string(kWeapons[w].name) + " Panel"));
      for (int m = 0; m < 2; ++m) {
        const std::string modelName = std::string(kWeapons[w].name) + " Model " + std::to_string(m);
        auto& model = s.create(modelName);
        // The tag repeats across weapons, so three models are tagged "pistol1". A lookup by tag
        // alone would unlock the wrong one.
        model.tag = "pistol" + std::to_string(m);
        s.create("Caption", &model.transform());
        s.create("Lock", &model.transform());
        // Models, their skin panels and their skin records are parallel lists, so each pass of
        // this loop must add one to each.
        e.WeaponObject.push_back({eng::Ref<eng::Transform>(&model.transform()), kModelPrices[m]});
        e.TexturesPannel.emplace_back(&s.createInactive(modelName + " Skins"));
        Weaponsobjectssprites skins;
        for (int k = 0; k < 2; ++k) {
          // Materials, prices and locks share the skin's index and have to stay the same length.
          skins.GunMaterial.emplace_back(skinName(w, m, k));
          skins.Textureprice.push_back(kSkinPrices[k]);
          // The lock's name becomes part of the skin's ownership key, so it includes both the
          // model and the skin.
          auto& lock = s.create(modelName + " Skin " + std::to_string(k) + " Lock");
          lock.tag = "texture" + std::to_string(k);
          skins.Lock.emplace_back(&lock);
        }
        e.WeaponsObjectSprites.push_back(std::move(skins));
      }
      shop.Weaponss.push_back(std::move(e));
    }
    o.setActive(true);
    // Runs the shop's start, so the caller receives a shop whose balance and locks already reflect
    // the store.
    world().step();
    return shop;
  }

  static bool active(const eng::Ref<eng::SceneObject>& o) { return o->activeSelf(); }
  // Child 1 is the lock created after the icon in build().
  static bool weaponLockShown(GunSelection& shop, int w) { return shop.Weaponss[w].Weapon->transform().child(1)->object().activeSelf(); }
  static bool modelLockShown(GunSelection& shop, int w, int m) {
    return shop.Weaponss[w].WeaponObject[m].WeaponObject->child(1)->object().activeSelf();
  }

  /// A new visit: a fresh world with the same store.
  GunSelection& reopen() {
    // Destroys the old world before the new one is constructed; assigning alone would have both
    // alive for a moment. References from the earlier build() are invalid from here on.
    world_.reset();
    world_ = std::make_unique<eng::TestWorld>();
    GunSelection::GunInstance.reset();
    return build();
  }
  eng::TestWorld& world() { return *world_; }

 private:
  std::unique_ptr<eng::TestWorld> world_ = std::make_unique<eng::TestWorld>();
};

// One starting balance against the Rifle's price of 100, and whether it should be enough.
struct PurchaseCase {
  const char* name;
  int balance;
  bool bought;
};

class ShopWeaponPurchase : public Shop, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShopWeaponPurchase, ChargesAndUnlocksOnlyWhenTheCoinsReach) {
  const PurchaseCase c = GetParam();
  // Must come before build(), which reads the balance.
  eng::prefs().setInt("TotalPrice", c.balance);
  auto& shop = build();
  shop.BuyWeapon(1);
  // With exactly 100 coins 0 are left; with 99 nothing is bought and all 99 remain.
  const int left = c.bought ? c.balance - 100 : c.balance;
  EXPECT_EQ(shop.TotalPrice, left);
  EXPECT_EQ(eng::prefs().getInt("TotalPrice"), left);
  EXPECT_EQ(shop.TotalPriceText->text, std::to_string(left));
  // Entry 1 has weapon id 2, hence "Weapon2". The checks that follow cover the other records of
  // the same purchase, which must be present together or absent together.
  EXPECT_EQ(eng::prefs().getInt("Weapon2"), c.bought ? 1 : 0);
  EXPECT_EQ(eng::prefs().getString("UnlockedWeaponRifle"), c.bought ? "Weapon1" : "");
  EXPECT_EQ(eng::prefs().hasKey("BuyWeapon"), c.bought);
  EXPECT_EQ(eng::prefs().hasKey("Rifle"), c.bought);
  EXPECT_EQ(active(shop.Weaponss[1].GunLock), !c.bought);
  EXPECT_EQ(shop.ShowpurchasedText->object().activeSelf(), c.bought);
  EXPECT_EQ(active(shop.NoPricePannel), !c.bought);
  // Runs just past the notice's time so that its hiding does not depend on the exact frame.
  world().run(GunSelection::kPurchasedNoticeSeconds + 0.1);
  EXPECT_FALSE(shop.ShowpurchasedText->object().activeSelf());
}

// The last argument names each case; gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Balances, ShopWeaponPurchase,
                         ::testing::Values(PurchaseCase{"ExactPrice", 100, true}, PurchaseCase{"OneCoinShort", 99, false},
                                           PurchaseCase{"Plenty", 250, true}, PurchaseCase{"Nothing", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shop, OpeningOwnsTheFirstWeaponAndKeepsItsLocksOff) {
  auto& shop = build();
  EXPECT_EQ(eng::prefs().getInt("Weapon1"), 1);
  EXPECT_EQ(shop.TotalWeapons, 3);
  EXPECT_TRUE(shop.Weaponss[0].isAvailable);
  EXPECT_FALSE(weaponLockShown(shop, 0));
  EXPECT_TRUE(weaponLockShown(shop, 1));
  EXPECT_TRUE(active(shop.Weaponss[1].GunLock));
}

TEST_F(Shop, OpensOnItsFirstWeaponWhateverAnEarlierVisitChose) {
  // Leftovers of an earlier visit. Opening must overwrite both selections with 0, or the purchase
  // below would go to the Shotgun.
  eng::prefs().setInt("Weapon", 2);
  eng::prefs().setInt("GunNo", 1);
  eng::prefs().setInt("TotalPrice", 50);
  auto& shop = build();
  EXPECT_EQ(eng::prefs().getInt("Weapon"), 0);
  EXPECT_EQ(eng::prefs().getInt("GunNo"), 0);
  EXPECT_TRUE(active(shop.Weaponss[0].WeaponPannel));
  EXPECT_FALSE(active(shop.Weaponss[2].WeaponPannel));
  shop.BuyGunModel(1);  // the model shown, of the weapon shown
  EXPECT_FALSE(modelLockShown(shop, 0, 1));
  EXPECT_TRUE(modelLockShown(shop, 2, 1));
}

TEST_F(Shop, TheLockCoversWeaponIdNamesTheOwnershipKey) {
  eng::prefs().setInt("TotalPrice", 60);
  auto& shop = build();
  shop.BuyWeapon(2);
  // Entry 2 carries id 4, so the key is "Weapon4". Counting from the position would have given
  // "Weapon3", while "BuyWeapon" does keep the position, 2.
  EXPECT_EQ(eng::prefs().getInt("Weapon4"), 1);
  EXPECT_EQ(eng::prefs().getInt("Weapon3"), 0);
  EXPECT_EQ(eng::prefs().getString("UnlockedWeaponShotgun"), "Weapon2");
  EXPECT_EQ(eng::prefs().getInt("BuyWeapon"), 2);
}

TEST_F(Shop, ATapTwiceInOneFrameChargesOnce) {
  eng::prefs().setInt("TotalPrice", 300);
  auto& shop = build();
  shop.BuyWeapon(1);
  // No frame passes between the two calls, so the first has to record ownership before it returns.
  shop.BuyWeapon(1);
  shop.SelectWeapon(0);
  shop.BuyGunModel(1);
  shop.BuyGunModel(1);
  // Makes model 1 the current one, so that the skins bought next are its skins.
  shop.TexturePannelShow(1);
  shop.BuyGunModelTextures(1);
  shop.BuyGunModelTextures(1);
  // 300 - 100 - 50 - 30 leaves 120; charging any item twice would leave less.
  EXPECT_EQ(shop.TotalPrice, 300 - 100 - 50 - 30);
  EXPECT_EQ(eng::prefs().getInt("TotalPrice"), 300 - 100 - 50 - 30);
}

TEST_F(Shop, RequestsWithNoContentChangeNothing) {
  eng::prefs().setInt("TotalPrice", 500);
  auto& shop = build();
  // An id of 0 names no ownership key, so buying entry 2 must be refused although the entry
  // exists.
  shop.Weaponss[2].GunLock->getComponent<WeaponHelperScript>()->WeaponID = 0;
  // Written after build() because opening sets both keys to 0. Weapon 1 exists but has no model 5.
  eng::prefs().setInt("Weapon", 1);
  eng::prefs().setInt("GunNo", 5);
  shop.BuyWeapon(7);
  shop.BuyWeapon(-1);
  shop.BuyWeapon(2);
  shop.BuyGunModel(9);
  shop.BuyGunModelTextures(0);
  // Now the model exists and the skin index, 4, is the one out of range.
  eng::prefs().setInt("GunNo", 1);
  shop.BuyGunModelTextures(4);
  shop.SelectWeapon(12);
  // 500 coins cover every price in the shop, so the refusals come from the requests and not from
  // the balance.
  EXPECT_EQ(eng::prefs().getInt("TotalPrice"), 500);
  EXPECT_FALSE(eng::prefs().hasKey("BuyWeapon"));
  EXPECT_FALSE(eng::prefs().hasKey("BuyGunModel"));
  EXPECT_FALSE(eng::prefs().hasKey("BuyGunModelTexture"));
  EXPECT_EQ(eng::prefs().getInt("Weapon"), 1);
  EXPECT_EQ(world().log().count("no weapon 7"), 1);
  EXPECT_EQ(world().log().count("no weapon id"), 1);
}

// A balance as found in the store, as shown after opening, and after one reward of 5 coins.
struct StoredBalance {
  const char* name;
  int stored;
  int shown;
  int rewarded;
};

class ShopStoredBalance : public Shop, public ::testing::WithParamInterface<StoredBalance> {};

TEST_P(ShopStoredBalance, IsNeverNegativeAndARewardNeverWraps) {
  const StoredBalance c = GetParam();
  eng::prefs().setInt("TotalPrice", c.stored);
  auto& shop = build();
  EXPECT_EQ(shop.TotalPrice, c.shown);
  // Opening also writes the corrected balance back, so -40 becomes 0 in the store too.
  EXPECT_EQ(eng::prefs().getInt("TotalPrice"), c.shown);
  shop.showrewardOnbuttonclick();
  const int rewarded = c.rewarded;
  EXPECT_EQ(shop.TotalPrice, rewarded);
  EXPECT_EQ(eng::prefs().getInt("TotalPrice"), rewarded);
  EXPECT_EQ(eng::prefs().getString("GetReward"), "true");
  EXPECT_EQ(shop.TotalPriceText->text, std::to_string(rewarded));
}

// Two coins below the maximum, a reward of 5 would overshoot by 3 and is held at the maximum.
// INT_MAX is already cut to the maximum on opening, so nothing is added that could overflow.
INSTANTIATE_TEST_SUITE_P(Values, ShopStoredBalance,
                         ::testing::Values(StoredBalance{"Negative", -40, 0, 5}, StoredBalance{"Zero", 0, 0, 5},
                                           StoredBalance{"NearTheTop", progress::kMaxCoins - 2, progress::kMaxCoins - 2, progress::kMaxCoins},
                                           StoredBalance{"Huge", INT_MAX, progress::kMaxCoins, progress::kMaxCoins}),
                         [](const auto& info) { return std::string(info.param.name); });

// A store that refuses every transaction, as a full disk would.
class RefusingPrefs : public eng::MemoryPrefs {
 protected:
  // Drops the pending writes and reports failure. Writes made outside a transaction still go
  // through, which lets the test set a starting balance.
  bool commitTransaction() override {
    rollbackTransaction();
    return false;
  }
};

TEST_F(Shop, APurchaseTheStoreRefusesChargesNothing) {
  // Replaces the fixture's store before the shop is built, so the shop meets the refusing one from
  // its first frame.
  eng::setPrefs(std::make_unique<RefusingPrefs>());
  eng::prefs().setInt("TotalPrice", 100);
  auto& shop = build();
  shop.BuyWeapon(1);
  // The shop's own copy of the balance must stay as well as the stored one, or the display would
  // show coins as spent.
  EXPECT_EQ(shop.TotalPrice, 100);
  EXPECT_EQ(eng::prefs().getInt("TotalPrice"), 100);
  EXPECT_EQ(eng::prefs().getInt("Weapon2"), 0);
  EXPECT_FALSE(eng::prefs().hasKey("UnlockedWeaponRifle"));
  EXPECT_TRUE(active(shop.Weaponss[1].GunLock));
  EXPECT_TRUE(world().log().contains("could not be saved"));
}

TEST_F(Shop, OwnershipComesBackWhenTheShopOpensAgain) {
  eng::prefs().setInt("TotalPrice", 100);
  build().BuyWeapon(1);
  // Just the ownership key is set, without the records a purchase leaves, so the shop must
  // recognise ownership from this key alone.
  eng::prefs().setInt("Weapon4", 1);  // a milestone reward gave the weapon behind entry 2
  auto& shop = reopen();
  for (int w : {1, 2}) {
    SCOPED_TRACE(w);
    EXPECT_FALSE(weaponLockShown(shop, w));
    EXPECT_FALSE(active(shop.Weaponss[w].GunLock));
    EXPECT_TRUE(shop.Weaponss[w].isAvailable);
    EXPECT_EQ(shop.Weaponss[w].WeaponPrice, 0);
  }
  // The balance is already 0 and the weapon is owned, so this call must neither charge nor take
  // the balance below zero.
  shop.BuyWeapon(2);
  EXPECT_EQ(eng::prefs().getInt("TotalPrice"), 0);
}

TEST_F(Shop, ModelsAreBoughtForTheSelectedWeaponAndTheirLocksComeBackOnTheirOwnButton) {
  eng::prefs().setInt("TotalPrice", 50);
  auto& shop = build();
  shop.SelectWeapon(2);
  EXPECT_TRUE(active(shop.Weaponss[2].WeaponPannel));
  shop.BuyGunModel(1);
  EXPECT_EQ(eng::prefs().getInt("TotalPrice"), 0);
  EXPECT_EQ(eng::prefs().getInt("BuyGunModel"), 1);
  // The key uses the model object's name, which is unique, while the value is its tag, which is
  // not.
  EXPECT_EQ(eng::prefs().getString("UnlockedGunModelShotgun Model 1"), "pistol1");
  EXPECT_FALSE(modelLockShown(shop, 2, 1));
  // An owned model's price drops to 0, as a weapon's does; skins keep theirs.
  EXPECT_EQ(shop.Weaponss[2].WeaponObject[1].GunPrice, 0);
  shop.BuyGunModel(1);
  EXPECT_TRUE(world().log().contains("already owned"));

  // Next visit: the check restores the lock of Shotgun's model 1, not of the first "pistol1".
  auto& next = reopen();
  // Opening does not restore model locks by itself, so the lock stays on until GunModelCheck()
  // runs. The new visit has weapon 0 selected, so the check has to reach beyond the selected
  // weapon.
  EXPECT_TRUE(modelLockShown(next, 2, 1));
  next.GunModelCheck();
  EXPECT_FALSE(modelLockShown(next, 2, 1));
  EXPECT_TRUE(modelLockShown(next, 0, 1));
  EXPECT_TRUE(modelLockShown(next, 1, 1));
}

TEST_F(Shop, SkinsBelongToTheModelInGunNoAndKeepTheirPrice) {
  // One coin less than the skin's price of 30.
  eng::prefs().setInt("TotalPrice", 29);
  auto& shop = build();
  shop.SelectWeapon(0);
  shop.TexturePannelShow(1);
  EXPECT_EQ(eng::prefs().getInt("GunNo"), 1);
  EXPECT_TRUE(active(shop.Weaponss[0].TexturesPannel[1]));
  EXPECT_FALSE(active(shop.Weaponss[0].TexturesPannel[0]));
  shop.BuyGunModelTextures(1);
  EXPECT_TRUE(active(shop.NoPricePannel));
  EXPECT_FALSE(eng::prefs().hasKey("BuyGunModelTexture"));

  eng::prefs().setInt("TotalPrice", 30);
  // The store was changed without the shop's knowledge, so it has to read the balance again before
  // buying.
  shop.refreshBalance();
  shop.BuyGunModelTextures(1);
  // Refers into the current world and must not be used after reopen().
  auto& lock = shop.Weaponss[0].WeaponsObjectSprites[1].Lock[1];
  EXPECT_EQ(eng::prefs().getInt("TotalPrice"), 0);
  EXPECT_EQ(eng::prefs().getString("UnlockedGunModelTexture" + lock->name), "texture1");
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_EQ(shop.Weaponss[0].WeaponsObjectSprites[1].Textureprice[1], 30);

  auto& next = reopen();
  next.GunModelTexturesCheck(1, 0);
  EXPECT_FALSE(next.Weaponss[0].WeaponsObjectSprites[1].Lock[1]->activeSelf());
  EXPECT_TRUE(next.Weaponss[0].WeaponsObjectSprites[0].Lock[1]->activeSelf()) << "model 0's skin 1 is not bought";
  EXPECT_TRUE(next.Weaponss[1].WeaponsObjectSprites[1].Lock[1]->activeSelf()) << "nor another weapon's";
}

TEST_F(Shop, TheChosenSkinIsRememberedPerModelAndShownWhereverTheModelIs) {
  auto& shop = build();
  auto& shown = world().scene().create("Shown Rifle Model 1");
  // The same text serves as the object's tag and as the key of the stored choice.
  shown.tag = "RifleModel1Skin";
  auto& renderer = shown.addComponent<eng::MeshRenderer>();
  shop.SelectWeapon(1);
  shop.TexturePannelShow(1);
  shop.Changematerialindex(1);
  shop.ChnageMatterials("RifleModel1Skin");
  EXPECT_EQ(eng::prefs().getInt("RifleModel1Skin"), 1);
  EXPECT_EQ(eng::prefs().getInt("RifleModel0Skin", -1), -1) << "model 0 keeps its own choice";
  EXPECT_EQ(renderer.sharedMaterial().get(), eng::Material::findAsset(skinName(1, 1, 1)).get());

  // A level's weapon with the same key and skins shows the same skin; a stored index past the
  // end of the list shows the first skin.
  struct Stored {
    int index;
    int shows;
  };
  // The model has two skins, so 1 and 0 are used as stored, while 7 and -3 fall back to skin 0.
  // Those two account for the two warnings counted after the loop.
  for (Stored c : {Stored{1, 1}, Stored{0, 0}, Stored{7, 0}, Stored{-3, 0}}) {
    SCOPED_TRACE(c.index);
    eng::prefs().setInt("RifleModel1Skin", c.index);
    // Inactive until its tag and skins are set, because the component picks the material when it
    // starts.
    auto& gun = world().scene().createInactive("Level Rifle");
    auto& r = gun.addComponent<eng::MeshRenderer>();
    auto& check = gun.addComponent<checktextures>();
    check.tag = "RifleModel1Skin";
    for (int s = 0; s < 2; ++s) check.materials.emplace_back(skinName(1, 1, s));
    gun.setActive(true);
    world().step();
    EXPECT_EQ(r.sharedMaterial().get(), eng::Material::findAsset(skinName(1, 1, c.shows)).get());
  }
  EXPECT_EQ(world().log().count("past its 2 skins"), 2);
}

TEST_F(Shop, PriceLabelsShowTheRecordsPrices) {
  auto& shop = build();
  struct Label {
    eng::Behaviour* check;
    const char* shows;
  };
  // Takes a null pointer by reference, reads the component type from it, adds that component to a
  // new inactive object and points the caller's variable at it.
  auto label = [&](auto& check) -> auto& {
    auto& o = world().scene().createInactive("Label");
    check = &o.addComponent<std::remove_reference_t<decltype(*check)>>();
    check->GunSelectionPrince.reset(&shop);
    check->ShowPrice.reset(&o.addComponent<eng::Text>());
    return o;
  };
  checkprice* weapon = nullptr;
  checkpricePistol* model = nullptr;
  checkpriceTexture* skin = nullptr;
  auto& a = label(weapon);
  weapon->WeaponNo = 1;
  auto& b = label(model);
  model->GunNo = 2;
  model->WeaponObjectNo = 1;
  auto& c = label(skin);
  skin->GunNo = 0;
  skin->WeaponObjectNo = 1;
  skin->TextureNo = 1;
  // The indices are set by now. No frame follows, so the labels must have their text as soon as
  // they are activated.
  for (auto* o : {&a, &b, &c}) o->setActive(true);
  EXPECT_EQ(weapon->ShowPrice->text, "100");
  EXPECT_EQ(model->ShowPrice->text, "50");
  EXPECT_EQ(skin->ShowPrice->text, "30");
}

TEST_F(Shop, AnEnvironmentWithoutItsLevelSceneSaysSoAndStays) {
  eng::SceneManager::get().reset();
  // The first callback answers with an error for "Night_scene", and the second reports every load
  // as successful. A change of scene would therefore go through if the shop asked for one.
  eng::SceneManager::get().setSource({[](std::string_view name) {
                                        return name == "Night_scene" ? std::string("no such scene") : std::string();
                                      },
                                      [](eng::Scene&, std::string_view) { return eng::LoadResult{true, {}}; }});
  // Static, so it is set back to 0 at the end for the tests that follow.
  MainMenuControllerScript::GameEnviroment = 1;
  auto& shop = build();
  shop.Loadingimg.reset(&world().scene().createInactive("Loading"));
  shop.SceneMissingPannel.reset(&world().scene().createInactive("Coming Soon"));
  shop.Nextscene();
  // Enough frames for a requested scene change to take place; finding the same shop object
  // afterwards shows that there was none.
  world().step(3);
  EXPECT_FALSE(active(shop.Loadingimg));
  EXPECT_TRUE(active(shop.SceneMissingPannel));
  EXPECT_TRUE(world().log().contains("Environment 1 cannot start"));
  EXPECT_EQ(world().scene().find("Shop"), &shop.object());
  MainMenuControllerScript::GameEnviroment = 0;
  eng::SceneManager::get().reset();
}

}  // namespace
