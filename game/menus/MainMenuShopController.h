#pragma once
// The attribute upgrade shop of the save-slot menus: one weapon model at a time with a bar per
// attribute, the weapon's level and an upgrade button with the price, paid in the shop's own
// currency "InGameCurrency". A purchase writes the level's values under the weapon's keys.
#include <string>
#include <vector>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "menus/UpgradeShopRecords.h"

namespace eng {
class Button;
class EventSystem;
class SceneObject;
class Text;
class Transform;
}  // namespace eng

class MainMenuShopController : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> AttributePrefab;
  eng::Ref<eng::Text> WeaponNameText;
  eng::Ref<eng::Text> WeaponCurrentLevelText;
  eng::Ref<eng::Text> InGameCurrencyText;
  eng::Ref<eng::Button> NextWeaponBtn;
  eng::Ref<eng::Button> PreviousWeaponBtn;
  eng::Ref<eng::Button> UpgradeWeaponBtn;
  eng::Ref<eng::Transform> AttributesContainer;
  eng::Ref<eng::Transform> WeaponsMeshContainer;
  std::string MainMenuSceneName = "Main Menu";
  std::string ButtonClickSFX = "Button Click";
  std::string ButtonHoverSFX = "Button Hover";
  std::vector<AttributesDefinition> attributesDefinitions;
  int currentWpnIndex = 0;
  std::vector<eng::Ref<eng::SceneObject>> SpawnedAttributes;
  int InGameCurrency = 0;
  int currentSelectedUpgradePrice = 0;
  /// Index of the level the next purchase buys.
  int currentSelectedUpgradeCount = 0;
  std::string currentSelectedWeaponName;
  eng::Ref<eng::EventSystem> eventSystem;

  static constexpr const char* kCurrencyKey = "InGameCurrency";
  static constexpr int kStartingCurrency = 1000000;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;

  void OnNextWeaponBtnClick();
  void OnPreviousWeaponBtnClick();
  void OnUpgradeButtonClick();
  void OpenMainMenu();
  void OnButtonHover();
  void ShowWeaponForUpgrade(int index);

 private:
  AttributesDefinition* current();
  void showCurrency();
  void setUpgradeLabel(const std::string& text);
};
