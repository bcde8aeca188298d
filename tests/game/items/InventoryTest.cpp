// The inventory screen: its weapon, power-up and throwable pages, the weapon slot's holster, draw
// and switch, the frozen world while open, and when it must stay shut.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "items/ItemIdentifier_Throwables.h"
#include "items/ItemIdentifier_Weapons.h"

namespace itemstest {
namespace {

using InventoryScreen = ItemsFixture;

// Finds a slot by its object name, which is the weapon's name. A reference has to refer to
// something, so a missing name records a failure and returns the first slot; the list must
// therefore not be empty.
ItemIdentifier_Weapons& slotFor(const std::vector<eng::SceneObject*>& slots, const std::string& name) {
  for (eng::SceneObject* s : slots)
    if (s->name == name) return *s->getComponent<ItemIdentifier_Weapons>();
  ADD_FAILURE() << "no slot " << name;
  return *slots.front()->getComponent<ItemIdentifier_Weapons>();
}

TEST_F(InventoryScreen, TheWeaponsPageListsTheCarriedWeaponsInOrderOnceEach) {
  startReady();
  // Picked up in the opposite order to the expected list, so sorting by pickup would show.
  touch(pickup(knife));
  touch(pickup(shotgun));
  inventory->OnCLick_Weapons();
  // Opening the page a second time must rebuild the list, not add the same slots again.
  inventory->OnCLick_Weapons();
  frames(1);
  std::vector<std::string> names;
  for (eng::SceneObject* s : slotsOf(*weaponsPage)) names.push_back(s->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Pistol", "Shotgun", "Knife"})) << "the handler's order, not the pickups'";
  // Three slots at 100 + 20 each make the page 360 wide.
  EXPECT_FLOAT_EQ(weaponsPage->size().x, (100 + 20) * 3);
  // The knife is third in the list and has ID 2: the IDs count from zero.
  EXPECT_EQ(slotFor(slotsOf(*weaponsPage), "Knife").Weapon_ID, 2);
}

TEST_F(InventoryScreen, OnlyTheSelectedPageShowsAndItsTabIsLit) {
  startReady();
  inventory->OnCLick_Powerups();
  EXPECT_TRUE(powerupsPage->object().activeSelf());
  EXPECT_FALSE(weaponsPage->object().activeSelf());
  EXPECT_FALSE(throwablesPage->object().activeSelf());
  EXPECT_FLOAT_EQ(inventory->_InventoryUI.PowerupsButton->alpha, 1);
  EXPECT_FLOAT_EQ(inventory->_InventoryUI.WeaponsButton->alpha, 0.5f);
  EXPECT_FLOAT_EQ(inventory->_InventoryUI.ThrowablesButton->alpha, 0.5f);
}

TEST_F(InventoryScreen, TheSlotOfTheWeaponInHandHolstersAndDrawsItAnotherSwitches) {
  startReady();
  touch(pickup(shotgun));
  inventory->OnCLick_Weapons();
  frames(1);
  ItemIdentifier_Weapons& pistolSlot = slotFor(slotsOf(*weaponsPage), "Pistol");
  // The pistol is in hand, so its slot works as a switch: the first tap puts it away, the next one
  // draws it.
  pistolSlot.OnItemSelect();
  settle();
  EXPECT_TRUE(pistolSlot._isHolestered);
  EXPECT_FALSE(pistol->activeSelf()) << "put away";
  EXPECT_FLOAT_EQ(ammo->WeaponHUD->alpha, 0) << "the ammunition display goes with it";
  pistolSlot.OnItemSelect();
  settle();
  EXPECT_FALSE(pistolSlot._isHolestered);
  EXPECT_TRUE(pistol->activeSelf());
  EXPECT_FLOAT_EQ(ammo->WeaponHUD->alpha, 1);
  // The pistol is drawn again by now, so this tap has to put it away and bring out the shotgun.
  slotFor(slotsOf(*weaponsPage), "Shotgun").OnItemSelect();
  settle();
  EXPECT_EQ(inHand(), shotgun);
}

TEST_F(InventoryScreen, AWeaponSlotIsLockedWhileAReloadRuns) {
  startReady();
  inventory->OnCLick_Weapons();
  frames(1);
  ItemIdentifier_Weapons& slot = slotFor(slotsOf(*weaponsPage), "Pistol");
  // The flag is set by hand, without a real reload; the slot needs a frame to notice it.
  ammo->isReloading = true;
  frames(1);
  EXPECT_FALSE(slot.object().getComponent<eng::Button>()->interactable);
  EXPECT_FLOAT_EQ(slot.object().getComponent<eng::CanvasGroup>()->alpha, 0.2f);
  // Called directly, past the disabled button, so the slot itself has to refuse the tap.
  slot.OnItemSelect();
  EXPECT_FALSE(slot._isHolestered) << "a tap during the reload does nothing";
  ammo->isReloading = false;
  frames(1);
  EXPECT_TRUE(slot.object().getComponent<eng::Button>()->interactable);
}

TEST_F(InventoryScreen, OpenFreezesTheWorldAndClosingGivesBackPlay) {
  startReady();
  auto* group = screen->getComponent<eng::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->blocksRaycasts) << "a shut screen lets taps through";
  controller->setEnabled(true);  // in control
  // The BAG input is a toggle that stays on; the screen acts on it in the next frame.
  controller->Inputs.inventoryInput = true;
  frames(1);
  EXPECT_TRUE(inventory->inventoryIsOpen);
  // Open means a tiny scale and not zero. A scale of exactly 0 counts as the freeze of a pause or
  // level-end panel, which the screen neither opens over nor undoes.
  EXPECT_FLOAT_EQ(eng::time().scale(), 1e-10f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->blocksRaycasts);
  frames(3);
  EXPECT_FLOAT_EQ(eng::time().scale(), 1e-10f);
  inventory->CloseInventory();
  // If the toggle stayed on, the next frame would open the screen again.
  EXPECT_FALSE(controller->Inputs.inventoryInput) << "the close button clears the BAG toggle";
  frames(1);
  EXPECT_FALSE(inventory->inventoryIsOpen);
  EXPECT_FLOAT_EQ(eng::time().scale(), 1);
  EXPECT_FLOAT_EQ(group->alpha, 0);
}

// One reason to stay shut per case: either the player is not in control while time runs normally,
// or the player is in control while time stands still.
struct ShutCase {
  const char* name;
  bool playerInControl;
  float scale;
};

class StaysShut : public ItemsFixture, public ::testing::WithParamInterface<ShutCase> {};

TEST_P(StaysShut, TheScreenDoesNotOpenAndTheTimeScaleStays) {
  startReady();
  controller->setEnabled(GetParam().playerInControl);
  // Set after startReady, so that the frozen case does not hold up the preparation.
  eng::time().setScale(GetParam().scale);
  controller->Inputs.inventoryInput = true;
  frames(2);
  EXPECT_FALSE(inventory->inventoryIsOpen);
  // The scale must be what the case set, 1 or 0, and not the tiny value of an open screen.
  EXPECT_FLOAT_EQ(eng::time().scale(), GetParam().scale);
  EXPECT_FALSE(controller->Inputs.inventoryInput) << "the toggle goes off, so it does not open later by itself";
  EXPECT_TRUE(world.log().contains("the inventory screen stays shut"));
}

// The last argument names each test after its case, so the case names may hold only letters and
// digits, with no spaces.
INSTANTIATE_TEST_SUITE_P(Blocks, StaysShut,
                         ::testing::Values(ShutCase{"DeathCameraOrCutscene", false, 1}, ShutCase{"PausedOrLevelEnd", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryScreen, APauseOrLevelEndWhileOpenClosesItAndKeepsTheFreeze) {
  startReady();
  controller->setEnabled(true);
  controller->Inputs.inventoryInput = true;
  frames(1);
  ASSERT_TRUE(inventory->inventoryIsOpen);
  // The panel writes 0 over the screen's own tiny scale. The screen has to close on seeing it, but
  // without putting the scale back to 1 as a normal close does.
  eng::time().setScale(0);  // the level-end panel
  frames(1);
  EXPECT_FALSE(inventory->inventoryIsOpen);
  EXPECT_FLOAT_EQ(eng::time().scale(), 0) << "the panel's freeze is not undone";
}

TEST_F(InventoryScreen, ClosedItLeavesOtherWritersOfTheTimeScaleAlone) {
  startReady();
  eng::time().setScale(0.5f);  // the iron sight's slow motion
  // Several frames, because a closed screen that wrote the scale on every update would have put it
  // back to 1 by then.
  frames(3);
  EXPECT_FLOAT_EQ(eng::time().scale(), 0.5f);
}

TEST_F(InventoryScreen, ThrowableSlotsSelectTheirKindThroughTheConnectedHandler) {
  startReady();
  eng::SceneObject& throwables = world.scene().create("Throwables");
  auto& handlerStandIn = throwables.addComponent<eng::RectTransform>();
  std::vector<std::string> selected;
  // This slot is made before a handler is connected, so tapping it may only write a log line.
  ItemIdentifier_Throwables* unconnected = inventory->AddInventorySlot_Throwables("Grenade", eng::AssetRef<eng::Sprite>("G"));
  ASSERT_NE(unconnected, nullptr);
  unconnected->OnItemSelect();
  EXPECT_TRUE(world.log().contains("no throwables handler connected"));
  // A plain RectTransform is enough as the handler here; the selection itself arrives through the
  // callback with the name of the kind.
  inventory->ConnectThrowables(handlerStandIn, [&](const std::string& kind) { selected.push_back(kind); });
  inventory->AddInventorySlot_Throwables("Decoy", eng::AssetRef<eng::Sprite>("D"));
  inventory->ThrowableSlot("Decoy")->SetCount(3);
  inventory->ThrowableSlot("Decoy")->OnItemSelect();
  // Only the decoy is listed: the earlier tap on the grenade was not kept for the handler that
  // came later.
  EXPECT_EQ(selected, std::vector<std::string>{"Decoy"});
  EXPECT_EQ(inventory->ThrowableSlot("Decoy")->countText->text, "3");
  EXPECT_EQ(inventory->ThrowableSlot("Decoy")->transform().find("Icon")->object().getComponent<eng::Image>()->sprite.name, "D");
  // Grenade and decoy make two slots, 2 x 120 = 240 wide.
  EXPECT_FLOAT_EQ(throwablesPage->size().x, (100 + 20) * 2);
  EXPECT_EQ(inventory->ThrowableSlot("Smoke"), nullptr);
}

TEST_F(InventoryScreen, ASlotTemplateWithoutItsBehaviourMakesNoSlot) {
  eng::SceneObject& bare = world.scene().createInactive("Bare Slot");
  // The template is swapped before the start and lacks the slot behaviour the page needs.
  inventory->_InventoryUI.slotPrefab_Weapons.reset(&bare);
  startReady();
  inventory->OnCLick_Weapons();
  frames(1);
  EXPECT_TRUE(slotsOf(*weaponsPage).empty());
  int lines = 0;
  for (const auto& line : world.log().lines()) lines += line.text.find("has no ItemIdentifier_Weapons") != std::string::npos;
  // Only the pistol is carried at the start, so one slot is tried and one line is logged.
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace itemstest
