/*
 * Runs the inventory screen from the player's inventoryInput flag: onFrame compares it with
 * inventoryIsOpen and opens or closes the canvas to match, unless blockedReason names an obstacle.
 * Waking resolves the UI elements before it connects the tabs and hides the canvas; the first
 * frame then fills the weapons page. Weapon slots are rebuilt from the handler when that page is
 * shown, while power-up and throwable slots are added one by one on request and are not cleared
 * here. The throwables handler registers a callback, which slot taps reach through
 * OnSelectThrowableItem.
 */
#include "items/Inventory.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "items/ItemIdentifier_Powerups.h"
#include "items/ItemIdentifier_Throwables.h"
#include "items/ItemIdentifier_Weapons.h"
#include "items/WeaponIds.h"
#include "player/VantorFPSController.h"
#include "weapons/WeaponHandler.h"

ENG_COMPONENT(Inventory);
ENG_OPERATION(Inventory, OnCLick_Weapons);
ENG_OPERATION(Inventory, OnCLick_Powerups);
ENG_OPERATION(Inventory, OnCLick_Throwables);
ENG_OPERATION(Inventory, CloseInventory);

namespace {
// Slot templates used when the designer set none.
constexpr std::string_view kWeaponSlotTemplate = "WeaponSlot";
constexpr std::string_view kPowerupSlotTemplate = "PowerupSlot";
constexpr std::string_view kThrowableSlotTemplate = "ThrowableSlot";
// The screen's own close button (the HUD's BAG button lies under the open screen).
constexpr std::string_view kCloseButtonName = "Close";

// The button is looked up on the tab's own object. A null tab or one without a button is skipped
// without a log line.
void connectTab(eng::CanvasGroup* tab, std::function<void()> fn) {
  if (!tab) return;
  if (auto* button = tab->object().getComponent<eng::Button>()) button->onClick.addListener(std::move(fn));
}
}  // namespace

void Inventory::fields(eng::FieldVisitor& v) {
  v("inventoryIsOpen", inventoryIsOpen);
  v("PauseGameWhileOpen", PauseGameWhileOpen);
  v("_InventoryUI", _InventoryUI);
  v("_WeaponHandler", _WeaponHandler);
  v("_ThrowablesHandler", _ThrowablesHandler);
}

void Inventory::onWake() {
  Instance.reset(this);
  // Has to come before the connectTab calls and showCanvas, which read the references it fills in.
  _InventoryUI.Initialize(scene());
  connectTab(_InventoryUI.WeaponsButton.get(), [this] { OnCLick_Weapons(); });
  connectTab(_InventoryUI.PowerupsButton.get(), [this] { OnCLick_Powerups(); });
  connectTab(_InventoryUI.ThrowablesButton.get(), [this] { OnCLick_Throwables(); });
  if (eng::SceneObject* canvas = _InventoryUI.InventoryCanvas.get())
    if (eng::Transform* close = canvas->transform().find(kCloseButtonName))
      if (auto* button = close->object().getComponent<eng::Button>()) button->onClick.addListener([this] { CloseInventory(); });
  // inventoryIsOpen is also a visited field, so it is reset here to agree with the canvas hidden
  // next.
  inventoryIsOpen = false;
  showCanvas(false);
}

void Inventory::onFirstFrame() {
  // A handler set beforehand is kept. The search has to precede showPage, which builds the weapon
  // slots from the handler's list.
  if (!_WeaponHandler) _WeaponHandler.reset(scene().findObjectOfType<WeaponHandler>());
  showPage(Page::Weapons);
}

std::string Inventory::blockedReason() const {
  const VantorFPSController* player = VantorFPSController::Instance.get();
  // The player's death (the death camera, then the game-over screen) and a cutscene switch the
  // controller off; the pause and the level-end panels freeze the world at time scale 0.
  if (player && !player->enabled()) return "the player is not in control (death, game over or cutscene)";
  // The screen's own freeze is 1e-10 and not 0, so an open screen does not count as a pause and
  // block itself.
  if (eng::time().scale() == 0) return "the game is paused or the level has ended";
  return {};
}

void Inventory::onFrame() {
  VantorFPSController* player = VantorFPSController::Instance.get();
  // A pointer into the controller, so that a block can clear the flag below. Without a player it
  // is null, which counts as not set.
  bool* input = player ? &player->Inputs.inventoryInput : nullptr;
  if (!input || !*input) {
    lastBlock_.clear();
    if (inventoryIsOpen) close();
    return;
  }
  if (const std::string why = blockedReason(); !why.empty()) {
    // While the flag is raised again each frame, one reason is logged once. A frame with the flag
    // clear empties lastBlock_, so a later attempt is logged anew.
    if (why != lastBlock_) eng::log::info("Inventory: the inventory screen stays shut, " + why);
    lastBlock_ = why;
    // The BAG toggle goes off too, so the screen does not spring open once the block ends.
    *input = false;
    if (inventoryIsOpen) close();
    return;
  }
  if (!inventoryIsOpen) open();
  // Written again each frame while open, so a different scale set meanwhile does not last. A scale
  // of 0 does not get this far, because blockedReason has already closed the screen.
  if (PauseGameWhileOpen && ownsTimeScale_) eng::time().setScale(kOpenTimeScale);
}

void Inventory::onDisabled() {
  // Goes through close() so that switching the behaviour off does not leave the world at
  // kOpenTimeScale. The input flag stays as it is.
  if (inventoryIsOpen) close();
}

void Inventory::open() {
  inventoryIsOpen = true;
  // Taken once at opening, so that close() still restores the scale if PauseGameWhileOpen is
  // changed while the screen is open.
  ownsTimeScale_ = PauseGameWhileOpen;
  showCanvas(true);
  showPage(Page::Weapons);
}

void Inventory::close() {
  inventoryIsOpen = false;
  // Only the freeze the screen made is undone: a pause or a level end set since then stays.
  if (ownsTimeScale_ && eng::time().scale() == kOpenTimeScale) eng::time().setScale(1);
  ownsTimeScale_ = false;
  showCanvas(false);
}

void Inventory::CloseInventory() {
  // The flag is cleared first, or the next onFrame would open the screen again.
  if (VantorFPSController* player = VantorFPSController::Instance.get()) player->Inputs.inventoryInput = false;
  if (inventoryIsOpen) close();
}

void Inventory::showCanvas(bool shown) {
  eng::SceneObject* canvas = _InventoryUI.InventoryCanvas.get();
  if (!canvas) return;
  // Hidden by transparency, not switched off, so its slots stay live while it is shut.
  auto* group = canvas->getComponent<eng::CanvasGroup>();
  // A canvas without a group gets one, as the fading below depends on it. The canvas object is
  // also switched on if it was inactive, since alpha cannot show an inactive object.
  if (!group) group = &canvas->addComponent<eng::CanvasGroup>();
  if (!canvas->activeSelf()) canvas->setActive(true);
  group->alpha = shown ? 1.0f : 0.0f;
  // Both follow the visibility, so that the transparent screen does not take taps meant for what
  // lies beneath it.
  group->interactable = shown;
  group->blocksRaycasts = shown;
}

void Inventory::showPage(Page page) {
  // Rebuilding on each selection picks up weapons gained or lost since the page was last shown.
  if (page == Page::Weapons) UpdateInventorySlots_Weapons();
  InventoryUI& ui = _InventoryUI;
  // Tabs and containers are checked separately, because Initialize may have found one without the
  // other.
  const auto select = [](eng::CanvasGroup* tab, eng::RectTransform* container, bool on) {
    if (tab) tab->alpha = on ? 1.0f : kOtherTabAlpha;
    if (container) container->object().setActive(on);
  };
  select(ui.WeaponsButton.get(), ui.SlotsContainer_Weapons.get(), page == Page::Weapons);
  select(ui.PowerupsButton.get(), ui.SlotsContainer_Powerups.get(), page == Page::Powerups);
  select(ui.ThrowablesButton.get(), ui.SlotsContainer_Throwables.get(), page == Page::Throwables);
  const eng::Ref<eng::RectTransform>& shown = page == Page::Weapons    ? ui.SlotsContainer_Weapons
                                              : page == Page::Powerups ? ui.SlotsContainer_Powerups
                                                                       : ui.SlotsContainer_Throwables;
  if (eng::ScrollView* scroll = ui.scrollView(); scroll && shown) {
    // The three pages share one scroll view, so its content moves to the selected container before
    // the position is reset for that page.
    scroll->content = shown;
    scroll->setNormalizedPosition({0, 1});
  }
}

void Inventory::OnCLick_Weapons() { showPage(Page::Weapons); }
void Inventory::OnCLick_Powerups() { showPage(Page::Powerups); }
void Inventory::OnCLick_Throwables() { showPage(Page::Throwables); }

// The designer's prefab wins over the scene template named by fallback. The copy stays inactive
// until it is known to carry T and has been placed, so a rejected or half-placed slot does not
// show.
template <typename T>
T* Inventory::makeSlot(const eng::Ref<eng::SceneObject>& prefab, std::string_view fallback, eng::RectTransform* container,
                       const std::string& name) {
  eng::SceneObject* source = prefab ? prefab.get() : scene().templateObject(fallback);
  if (!source) {
    eng::log::warnOnce(fmt::format("Inventory: no slot template \"{}\", the inventory screen gets no slot for it", fallback));
    return nullptr;
  }
  eng::CloneOptions at;
  at.parent = container ? &container->transform() : nullptr;
  at.inactive = true;
  eng::SceneObject& slot = scene().clone(*source, at);
  T* identifier = slot.getComponent<T>();
  if (!identifier) {
    eng::log::warnOnce(fmt::format("Inventory: the slot template \"{}\" has no {}, it makes no slot", source->name,
                                   eng::componentTypeName<T>()));
    // The copy already sits in the container, so it has to be removed before giving up.
    scene().destroy(slot);
    return nullptr;
  }
  slot.name = name;
  // The copy brings the template's own placement along, so it is reset to neutral values under the
  // container.
  slot.transform().setLocalPosition({0, 0, 0});
  slot.transform().setLocalRotation(eng::kIdentity);
  slot.transform().setLocalScale({1, 1, 1});
  // The caller sets the ID or kind, and any icon, on the returned slot, so those are not yet in
  // place when it becomes active.
  slot.setActive(true);
  return identifier;
}

void Inventory::UpdateInventorySlots_Weapons() {
  InventoryUI& ui = _InventoryUI;
  WeaponHandler* handler = _WeaponHandler.get();
  // The old slots go first, so that repeated calls leave no duplicates.
  ui.ClearSLots();
  int n = 0;
  if (handler)
    for (const WeaponClassification& entry : handler->Weapons) {
      // The level lists weapons the player has not got; the page shows those it carries.
      if (!IsOwned(entry)) continue;
      auto* slot = makeSlot<ItemIdentifier_Weapons>(ui.slotPrefab_Weapons, kWeaponSlotTemplate,
                                                    ui.SlotsContainer_Weapons.get(), entry.WeaponName);
      // Each entry uses the same template, so after one failure the rest would fail too.
      if (!slot) break;
      slot->Weapon_ID = entry.Weapon_ID;
      slot->_WeaponHandler = _WeaponHandler;
      slot->SetUI(entry.UIIcon, entry.WeaponName);
      ui.allSlots_Weapons.emplace_back(&slot->object());
      ++n;
    }
  // Also reached without a handler or an owned weapon; n is then 0 and the container shrinks to
  // zero width.
  ui.ResizeSlotsContainer_Weapons(n);
}

// Appends one slot without checking ownership or looking for the same ID. The next
// UpdateInventorySlots_Weapons discards it and builds the page from the handler's list again.
void Inventory::AddInventorySlot_Weapons(int Weapon_ID, const eng::AssetRef<eng::Sprite>& UIIcon, const std::string& wpnName) {
  InventoryUI& ui = _InventoryUI;
  auto* slot = makeSlot<ItemIdentifier_Weapons>(ui.slotPrefab_Weapons, kWeaponSlotTemplate, ui.SlotsContainer_Weapons.get(),
                                                wpnName);
  if (!slot) return;
  slot->Weapon_ID = Weapon_ID;
  slot->_WeaponHandler = _WeaponHandler;
  slot->SetUI(UIIcon, wpnName);
  ui.allSlots_Weapons.emplace_back(&slot->object());
  ui.ResizeSlotsContainer_Weapons(static_cast<int>(ui.allSlots_Weapons.size()));
}

ItemIdentifier_Powerups* Inventory::AddInventorySlot_Powerups(PowerupType type) {
  InventoryUI& ui = _InventoryUI;
  auto* slot = makeSlot<ItemIdentifier_Powerups>(ui.slotPrefab_Powerups, kPowerupSlotTemplate,
                                                 ui.SlotsContainer_Powerups.get(), PowerupTypeName(type));
  if (!slot) return nullptr;
  // Only the kind is set here. The slot fetches its icon and count itself, in SetUI on its first
  // frame.
  slot->_PowerupType = type;
  ui.allSlots_Powerups.emplace_back(&slot->object());
  ui.ResizeSlotsContainer_Powerups(static_cast<int>(ui.allSlots_Powerups.size()));
  return slot;
}

ItemIdentifier_Throwables* Inventory::AddInventorySlot_Throwables(const std::string& itemName,
                                                                  const eng::AssetRef<eng::Sprite>& UIIcon) {
  InventoryUI& ui = _InventoryUI;
  auto* slot = makeSlot<ItemIdentifier_Throwables>(ui.slotPrefab_Throwables, kThrowableSlotTemplate,
                                                   ui.SlotsContainer_Throwables.get(), itemName);
  if (!slot) return nullptr;
  slot->itemName = itemName;
  // Given directly, so the slot does not depend on Inventory::Instance to pass its taps on. A
  // second call with the same itemName adds a second slot; ThrowableSlot tells whether one exists.
  slot->_Inventory.reset(this);
  slot->SetUI(UIIcon);
  ui.allSlots_Throwables.emplace_back(&slot->object());
  ui.ResizeSlotsContainer_Throwables(static_cast<int>(ui.allSlots_Throwables.size()));
  return slot;
}

// Slots whose destruction is requested are passed over, since they can remain in the list until
// they are gone. If two share a name, the one added first is returned.
ItemIdentifier_Throwables* Inventory::ThrowableSlot(const std::string& itemName) const {
  for (const auto& o : _InventoryUI.allSlots_Throwables)
    if (o && !o->destroyRequested())
      if (auto* slot = o->getComponent<ItemIdentifier_Throwables>(); slot && slot->itemName == itemName) return slot;
  return nullptr;
}

// Stores the handler and callback as a pair; connecting again replaces both.
void Inventory::ConnectThrowables(eng::Component& handler, std::function<void(const std::string&)> select) {
  _ThrowablesHandler.reset(&handler);
  selectThrowable_ = std::move(select);
}

void Inventory::OnSelectThrowableItem(const std::string& itemName) {
  // The handler reference is tested along with the callback, because the callback may reach into
  // that component.
  if (!selectThrowable_ || !_ThrowablesHandler) {
    eng::log::warnOnce("Inventory: no throwables handler connected, a throwable slot selects nothing");
    return;
  }
  selectThrowable_(itemName);
}
