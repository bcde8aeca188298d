#pragma once
// The weapon shop between the main menu and a level: the coin balance, the weapons with their
// models and skins to browse, buy and choose, the rewarded video for coins, and the play button
// that loads the level behind a progress bar. Every purchase writes its coins and its ownership
// marks in one transaction of the preference store, so no crash can take the coins and not give
// the item. Purchases that cannot be made (too few coins, an item already owned, an index with no
// content) change nothing: too few coins shows NoPricePannel, the rest say why in the log.
#include <functional>
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "menus/WeaponClassificationss.h"

namespace eng {
class AudioSource;
class Slider;
class Text;
}  // namespace eng

class GunSelection : public eng::Behaviour {
 public:
  /// The shop of the current scene.
  static inline eng::Ref<GunSelection> GunInstance;
  /// Raised by the back action; the main menu then opens on its level grid.
  static inline bool mainmenuscenebool = false;

  eng::Ref<eng::Slider> loadingSlider;
  eng::Ref<eng::Text> loadingText;
  eng::Ref<eng::SceneObject> Loadingimg;
  eng::Ref<eng::SceneObject> NoPricePannel;
  /// The balance as shown; mirrors "TotalPrice".
  int TotalPrice = 0;
  eng::Ref<eng::Text> TotalPriceText;
  /// Shown after every purchase.
  eng::Ref<eng::Text> ShowpurchasedText;
  std::vector<WeaponClassificationss> Weaponss;
  int currentWeapon_ID = 0;
  int nextWeapon_ID = 0;
  int TotalWeapons = 0;
  /// Skin index chosen on the skin screen.
  int currentweaponvalue = 0;
  eng::Ref<eng::AudioSource> soundslider;
  eng::Ref<eng::AudioSource> musicslider;
  /// Seconds the purchase note stays up.
  static constexpr double kPurchasedNoticeSeconds = 2.0;
  /// Shown instead of the loading bar when the chosen environment has no level scene yet.
  eng::Ref<eng::SceneObject> SceneMissingPannel;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;

  void SelectWeapon(int id);
  void BuyWeapon(int WeaponNo);
  void BackPrefenceReset();
  void BackPrefenceResetGunNo();
  void loadpreviousscene();
  void Nextscene();
  void showrewardOnbuttonclick();
  void showSoundAndMusicSliderValues();

  // Models and skins of the weapon selected with "Weapon".
  void TexturePannelShow(int k);
  void Changematerialindex(int n);
  void ChnageMatterials(const std::string& GunTag);
  void BuyGunModel(int ModelNo);
  void BuyGunModelTextures(int ModelNo);
  void GunModelCheck();
  void GunModelTexturesCheck(int arrayindex, int weaponindex);

  /// The entry at shop index `i`, or nullptr (logged) when there is none.
  WeaponClassificationss* entry(int i, const char* action);
  /// The selected weapon's model `m` and its skins, or nullptrs (logged) when there are none.
  struct ModelRef {
    PriceofEachGunModel* model = nullptr;
    Weaponsobjectssprites* skins = nullptr;
  };
  ModelRef model(int weapon, int m, const char* action);
  /// Re-reads the stored balance and shows it.
  void refreshBalance();

 private:
  void restoreWeapons();
  void showBalance();
  /// Takes `price` from the balance with `marks` in one transaction; false (logged) when the
  /// store refused, and then nothing changed.
  bool pay(int price, const std::function<void()>& marks, const std::string& what);
  /// Too few coins: shows NoPricePannel. Also refuses a negative price.
  bool affordable(int price, const std::string& what);
  void showPurchased();
  eng::Routine loadLevel();
};
