/*
 * Shows one weapon at a time with its attributes and sells its upgrade levels.
 * ShowWeaponForUpgrade is the centre: it reads the bought levels from the preferences, rebuilds
 * the attribute rows, and works out the price and level index of the next upgrade.
 * OnUpgradeButtonClick buys from those stored results, so a weapon has to be shown before it can
 * be upgraded. After a purchase the panel is rebuilt by the same method.
 */
#include "menus/MainMenuShopController.h"

#include <algorithm>
#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuAudioManager.h"
#include "menus/MainMenuFader.h"
#include "menus/ShopAttributeInitializer.h"

ENG_COMPONENT(MainMenuShopController);
ENG_OPERATION(MainMenuShopController, OnNextWeaponBtnClick);
ENG_OPERATION(MainMenuShopController, OnPreviousWeaponBtnClick);
ENG_OPERATION(MainMenuShopController, OnUpgradeButtonClick);
ENG_OPERATION(MainMenuShopController, OpenMainMenu);
ENG_OPERATION(MainMenuShopController, OnButtonHover);
ENG_OPERATION(MainMenuShopController, ShowWeaponForUpgrade);

namespace {

// Both keys begin with the weapon's name, so renaming a weapon cuts it off from its saved values
// and levels.
std::string attributeKey(const std::string& weapon, WeaponUpgradesTypes t) { return weapon + std::string(upgradeKeySuffix(t)); }
// Levels are counted from 0: the third level of a weapon named "Rifle" has the key "Rifle_2".
std::string levelKey(const std::string& weapon, std::size_t level) { return weapon + "_" + std::to_string(level); }

}  // namespace

void MainMenuShopController::fields(eng::FieldVisitor& v) {
  v("AttributePrefab", AttributePrefab);
  v("WeaponNameText", WeaponNameText);
  v("WeaponCurrentLevelText", WeaponCurrentLevelText);
  v("InGameCurrencyText", InGameCurrencyText);
  v("NextWeaponBtn", NextWeaponBtn);
  v("PreviousWeaponBtn", PreviousWeaponBtn);
  v("UpgradeWeaponBtn", UpgradeWeaponBtn);
  v("AttributesContainer", AttributesContainer);
  v("WeaponsMeshContainer", WeaponsMeshContainer);
  v("MainMenuSceneName", MainMenuSceneName);
  v("ButtonClickSFX", ButtonClickSFX);
  v("ButtonHoverSFX", ButtonHoverSFX);
  v("attributesDefinitions", attributesDefinitions);
  v("currentWpnIndex", currentWpnIndex);
}

// Prepares the data before the first display: upgrade types are filled in and the weapon models
// are cloned before ShowWeaponForUpgrade uses them. The balance is read last, as showing a weapon
// does not need it.
void MainMenuShopController::onFirstFrame() {
  fadeInMenu(scene());
  eventSystem.reset(eng::EventSystem::current());
  if (eventSystem && UpgradeWeaponBtn) eventSystem->select(&UpgradeWeaponBtn->object());

  // Opening the shop writes every attribute's designed base value to its key.
  for (const AttributesDefinition& d : attributesDefinitions)
    for (const UnitAttribute& a : d.AllAttributes)
      eng::prefs().setFloat(attributeKey(d.WeaponName, a.weaponUpgradesTypes), a.CurrentValue);

  // Copies the attribute types to the upgrades by position, so entry i of a level must belong to
  // attribute i of the weapon. OnUpgradeButtonClick builds its keys from these types. Entries
  // beyond the shorter list are left alone.
  for (AttributesDefinition& d : attributesDefinitions)
    for (AllAttributesCommonUpgrade& level : d.AttributeUpgrades)
      for (std::size_t i = 0; i < level.AttributeUpgrade.size() && i < d.AllAttributes.size(); ++i)
        level.AttributeUpgrade[i].weaponUpgradesTypes = d.AllAttributes[i].weaponUpgradesTypes;

  for (AttributesDefinition& d : attributesDefinitions) {
    if (!d.WeaponMesh) continue;
    eng::CloneOptions opts;
    opts.parent = WeaponsMeshContainer.get();
    // Models start hidden, so they do not all appear at once; ShowWeaponForUpgrade turns on the
    // selected one.
    opts.inactive = true;
    eng::SceneObject& model = scene().clone(*d.WeaponMesh, opts);
    model.transform().setLocalPosition(eng::Vec3(0));
    model.transform().setLocalRotation(eng::kIdentity);
    model.transform().setLocalScale(d.WeaponMeshScale);
    // From here on WeaponMesh refers to the copy in the scene and no longer to the source model,
    // so switching it on and off acts on the copy.
    d.WeaponMesh.reset(&model);
  }

  ShowWeaponForUpgrade(currentWpnIndex);
  if (NextWeaponBtn) NextWeaponBtn->onClick.addListener([this] { OnNextWeaponBtnClick(); });
  if (PreviousWeaponBtn) PreviousWeaponBtn->onClick.addListener([this] { OnPreviousWeaponBtnClick(); });
  if (UpgradeWeaponBtn) UpgradeWeaponBtn->onClick.addListener([this] { OnUpgradeButtonClick(); });

  // Falls back to the starting sum as long as no balance has been stored.
  InGameCurrency = eng::prefs().getInt(kCurrencyKey, kStartingCurrency);
  showCurrency();
}

// The one bounds check for currentWpnIndex, which is also a data field. An index outside the list,
// or an empty list, gives nullptr.
AttributesDefinition* MainMenuShopController::current() {
  if (currentWpnIndex < 0 || currentWpnIndex >= static_cast<int>(attributesDefinitions.size())) return nullptr;
  return &attributesDefinitions[static_cast<std::size_t>(currentWpnIndex)];
}

void MainMenuShopController::showCurrency() {
  if (InGameCurrencyText) InGameCurrencyText->text = std::to_string(InGameCurrency) + " $";
}

void MainMenuShopController::setUpgradeLabel(const std::string& text) {
  if (!UpgradeWeaponBtn) return;
  if (auto* label = UpgradeWeaponBtn->object().getComponentInChildren<eng::Text>()) label->text = text;
}

// Rebuilds the whole panel from the definitions and the saved flags, so it can be called again for
// the same weapon after a purchase. An invalid index is stored, but the method returns before it
// touches the display.
void MainMenuShopController::ShowWeaponForUpgrade(int index) {
  currentWpnIndex = index;
  AttributesDefinition* def = current();
  if (!def) return;
  // Compares addresses, so exactly the selected definition's model is on, even if two weapons
  // share a name.
  for (AttributesDefinition& d : attributesDefinitions)
    if (d.WeaponMesh) d.WeaponMesh->setActive(&d == def);
  currentSelectedWeaponName = def->WeaponName;
  if (WeaponNameText) WeaponNameText->text = def->WeaponName;

  // The old rows must go before new ones are added, or the container would fill up with each
  // weapon viewed. The list is cleared as well, since its references point to destroyed rows.
  for (auto& row : SpawnedAttributes)
    if (row) scene().destroy(*row);
  SpawnedAttributes.clear();

  // Levels bought earlier: their values become the attributes' current values, later ones winning.
  for (std::size_t j = 0; j < def->AttributeUpgrades.size(); ++j) {
    if (eng::prefs().getInt(levelKey(def->WeaponName, j), 0) != 1) continue;
    AllAttributesCommonUpgrade& level = def->AttributeUpgrades[j];
    level.UpgradeAcquired = true;
    // Pairs values with attributes by position. If levels 0 and 1 are both bought, the values of
    // level 1 are written last and stay.
    for (std::size_t i = 0; i < level.AttributeUpgrade.size() && i < def->AllAttributes.size(); ++i)
      def->AllAttributes[i].CurrentValue = static_cast<float>(level.AttributeUpgrade[i].UpgradeValue);
  }

  // Counts the bought levels and takes the first price that is not 0 among the others. With prices
  // 100, 200 and 300 and the first level bought, acquired is 1 and price is 200.
  int acquired = 0;
  int price = 0;
  bool priced = false;
  for (const AllAttributesCommonUpgrade& level : def->AttributeUpgrades) {
    if (level.UpgradeAcquired) {
      ++acquired;
    } else if (!priced && level.price != 0) {
      price = level.price;
      priced = true;
    }
  }
  // A weapon without upgrade levels counts as being at its maximum, because 0 equals 0.
  const bool atMax = acquired == static_cast<int>(def->AttributeUpgrades.size());

  // Looks for the next value of this attribute: the first level not yet bought that lists it by
  // name with a value other than 0. A 0 means the level does not change the attribute, so the
  // search goes on to the next level. If nothing is found, the row gets an upgrade of 0.
  for (const UnitAttribute& attribute : def->AllAttributes) {
    float upgrade = 0;
    bool found = false;
    for (std::size_t j = 0; j < def->AttributeUpgrades.size() && !found; ++j) {
      const AllAttributesCommonUpgrade& level = def->AttributeUpgrades[j];
      if (level.UpgradeAcquired) continue;
      for (const AttributeUpgrade& u : level.AttributeUpgrade) {
        if (u.AttributeName != attribute.AttributeName) continue;
        if (u.UpgradeValue != 0) {
          upgrade = static_cast<float>(u.UpgradeValue);
          // Records which level the upgrade button will buy.
          currentSelectedUpgradeCount = static_cast<int>(j);
          found = true;
        }
        // The first entry with a matching name settles this level, even when its value is 0.
        break;
      }
    }
    // Tested after the search and not before, so the level index for the upgrade button is found
    // even when there is no row template.
    if (!AttributePrefab) continue;
    eng::CloneOptions opts;
    opts.parent = AttributesContainer.get();
    eng::SceneObject& row = scene().clone(*AttributePrefab, opts);
    row.transform().setLocalPosition(eng::Vec3(0));
    row.transform().setLocalRotation(eng::kIdentity);
    row.transform().setLocalScale(eng::Vec3(1));
    row.setActive(true);
    SpawnedAttributes.emplace_back(&row);
    if (auto* ui = row.getComponent<ShopAttributeInitializer>())
      ui->SetAttributeUI(attribute.AttributeName, attribute.CurrentValue, upgrade, attribute.MaxValue, attribute.MinValue,
                         atMax);
  }

  // Keeps the price shown on the button and the price that will be charged the same. At the
  // maximum it is 0, which OnUpgradeButtonClick uses as part of its own check.
  if (atMax) {
    setUpgradeLabel("Upgrade [MAX]");
    currentSelectedUpgradePrice = 0;
  } else {
    setUpgradeLabel("Upgrade [" + std::to_string(price) + "]");
    currentSelectedUpgradePrice = price;
  }
  // Shows the number of bought levels, so a weapon without upgrades reads "LV 0".
  if (WeaponCurrentLevelText) WeaponCurrentLevelText->text = "LV " + std::to_string(acquired);
}

void MainMenuShopController::OnNextWeaponBtnClick() {
  const int n = static_cast<int>(attributesDefinitions.size());
  // The remainder wraps past the end: with 3 weapons, index 2 gives 3 % 3 = 0. The test for n
  // avoids a division by zero on an empty list.
  if (n > 0) ShowWeaponForUpgrade((currentWpnIndex + 1) % n);
  playMenuClip(ButtonClickSFX);
}

void MainMenuShopController::OnPreviousWeaponBtnClick() {
  const int n = static_cast<int>(attributesDefinitions.size());
  // Adding n first keeps the left side from going negative, since % in C++ keeps the sign: with 3
  // weapons, index 0 gives (0 - 1 + 3) % 3 = 2.
  if (n > 0) ShowWeaponForUpgrade((currentWpnIndex - 1 + n) % n);
  playMenuClip(ButtonClickSFX);
}

// Buys the level chosen by the last ShowWeaponForUpgrade. With too little money it returns at
// once, without a sound; at the maximum level it just plays the click.
void MainMenuShopController::OnUpgradeButtonClick() {
  if (InGameCurrency < currentSelectedUpgradePrice) return;
  AttributesDefinition* def = current();
  if (!def) return;
  // A price of 0 alone does not prove the maximum, as an unbought level may have no price, so the
  // flags of all levels are checked too.
  const bool atMax = currentSelectedUpgradePrice == 0 &&
                     std::all_of(def->AttributeUpgrades.begin(), def->AttributeUpgrades.end(),
                                 [](const AllAttributesCommonUpgrade& l) { return l.UpgradeAcquired; });
  const auto index = static_cast<std::size_t>(currentSelectedUpgradeCount);
  if (!atMax && index < def->AttributeUpgrades.size()) {
    AllAttributesCommonUpgrade& level = def->AttributeUpgrades[index];
    // The level's values, its bought flag and the new balance land together or not at all.
    const int balance = InGameCurrency - currentSelectedUpgradePrice;
    const bool saved = eng::prefs().transaction([&] {
      for (const AttributeUpgrade& u : level.AttributeUpgrade)
        eng::prefs().setFloat(attributeKey(def->WeaponName, u.weaponUpgradesTypes), static_cast<float>(u.UpgradeValue));
      eng::prefs().setInt(levelKey(def->WeaponName, index), 1);
      eng::prefs().setInt(kCurrencyKey, balance);
    });
    // The flag and balance in memory change after the save has succeeded. If it fails, both keep
    // their old values and still agree with what is stored.
    if (saved) {
      level.UpgradeAcquired = true;
      InGameCurrency = balance;
    }
    showCurrency();
    // Reads the new level flag back, applies its values and works out the next price and level,
    // ready for another purchase.
    ShowWeaponForUpgrade(currentWpnIndex);
  }
  playMenuClip(ButtonClickSFX);
}

void MainMenuShopController::OpenMainMenu() {
  fadeToMenuScene(scene(), MainMenuSceneName);
  playMenuClip(ButtonClickSFX);
}

void MainMenuShopController::OnButtonHover() { playMenuClip(ButtonHoverSFX); }
