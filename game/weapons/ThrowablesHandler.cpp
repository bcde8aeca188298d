/*
 * Keeps the player's kinds of throwables, their stock and the selection, and turns a press into a
 * flying copy. onFrame filters the input, ThrowCurrentEquippedThrowable takes one from stock and
 * starts the arm, and a delayed launch clones the item at the camera. _currentEquipped is an index
 * into AllThrowables and is checked before use. The ammo manager's isThrowing marks the hand as
 * busy; here it is cleared only if the arm fails to start. Pickups, selection and throws finish by
 * refreshing the icon, counts and touch button together.
 */
#include "weapons/ThrowablesHandler.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Inventory.h"
#include "items/ItemIdentifier_Throwables.h"
#include "player/ButtonInput.h"
#include "player/VantorFPSController.h"
#include "weapons/ThrowableItem.h"
#include "weapons/WeaponThrowable.h"
#include "weapons/gc_AmmoManager.h"

ENG_COMPONENT(ThrowablesHandler);
ENG_OPERATION(ThrowablesHandler, ThrowCurrentEquippedThrowable);
ENG_OPERATION(ThrowablesHandler, AddItemOnPickup);
ENG_OPERATION(ThrowablesHandler, SelectThisItem);

namespace {
constexpr std::string_view kPoolName = "ThrowablesPool";
constexpr std::string_view kHudName = "ThrowablesHUD";
constexpr std::string_view kIconName = "ThrowablesIcon";
constexpr std::string_view kQuantityName = "ThrowableItemQuantityText";
constexpr std::string_view kMessagesName = "PickupMessagesContainer";
constexpr std::string_view kMessageTemplate = "PickupText";
constexpr std::string_view kPickedPrefix = "Picked ";
}  // namespace

void ThrowablesHandler::fields(eng::FieldVisitor& v) {
  v("_currentEquipped", _currentEquipped);
  v("PickupTextPrefab", PickupTextPrefab);
  v("AllThrowables", AllThrowables);
  v("OnThrowEvent", OnThrowEvent);
  v("_Controller", _Controller);
  v("_ammoManager", _ammoManager);
  v("ThrowablesPool", ThrowablesPool);
  v("ThrowablesIcon", ThrowablesIcon);
  v("ThrowableItemQuantityText", ThrowableItemQuantityText);
  v("ThrowablesHUD", ThrowablesHUD);
  v("PickupMessagesContainer", PickupMessagesContainer);
  v("_inventory", _inventory);
}

void ThrowablesHandler::onWake() {
  _currentEquipped = 0;
  Instance.reset(this);
  // Launched items are parented here. At the origin and without rotation, it adds no offset to
  // their poses.
  eng::SceneObject& pool = scene().create(std::string(kPoolName));
  pool.transform().setPosition(eng::Vec3(0));
  pool.transform().setRotation(eng::kIdentity);
  ThrowablesPool.reset(&pool);
  PickupMessagesContainer.reset(scene().find(kMessagesName));
  ThrowablesHUD.reset(scene().find(kHudName));
  if (eng::SceneObject* icon = scene().find(kIconName)) ThrowablesIcon.reset(icon->getComponent<eng::Image>());
  if (eng::SceneObject* quantity = scene().find(kQuantityName))
    ThrowableItemQuantityText.reset(quantity->getComponent<eng::Text>());
}

void ThrowablesHandler::onDestroyed() {
  // Only the handler that is current clears Instance, so one destroyed after a newer one has woken
  // does not wipe the newer one's entry.
  if (Instance.get() == this) Instance.reset();
}

void ThrowablesHandler::onFirstFrame() {
  _Controller.reset(object().getComponent<VantorFPSController>());
  // Looked up here and not in onWake, when the other objects might not have set their Instance
  // yet.
  _ammoManager = gc_AmmoManager::Instance;
  _inventory = Inventory::Instance;
  if (Inventory* inventory = _inventory.get())
    inventory->ConnectThrowables(*this, [this](const std::string& itemName) { SelectThisItem(itemName); });
  // The touch grenade button throws what G and the pad throw, so it shows by the same rule: the
  // selected kind has stock. The level may have hidden it as it woke (by the saved ownership of
  // the grenade), so it is looked for among switched-off objects too.
  for (ButtonInput* button : scene().findObjectsOfType<ButtonInput>(true))
    if (button->_ButtonType == ButtonInput::ButtonType::ThrowGrenade) {
      throwButton_.reset(&button->object());
      break;
    }
  // The arms stay switched off until a throw needs one.
  for (Throwables& kind : AllThrowables)
    if (WeaponThrowable* arm = kind.Throwable.get()) arm->object().setActive(false);
  InitializeInventory();
  // Needed when no kind is owned: InitializeInventory then refreshes nothing, and the button must
  // still be hidden.
  updateThrowButton();
}

// The template's name comes before the kind's own, so pickups, slots and selection agree even
// where the two differ. The result refers into the template or the kind and must not outlive it.
const std::string& ThrowablesHandler::itemNameOf(const Throwables& kind) const {
  if (const ThrowableItem* item = kind._ThrowableItem.get()) return item->ItemName;
  return kind.ItemName;
}

// Gives -1 for an unknown name, so the result has to be tested before it is used as an index.
int ThrowablesHandler::kindIndex(std::string_view itemName) const {
  for (std::size_t i = 0; i < AllThrowables.size(); ++i)
    if (itemNameOf(AllThrowables[i]) == itemName) return static_cast<int>(i);
  return -1;
}

void ThrowablesHandler::showHud() {
  if (eng::SceneObject* hud = ThrowablesHUD.get())
    if (auto* group = hud->getComponent<eng::CanvasGroup>()) group->alpha = 1;
}

void ThrowablesHandler::addSlot(const Throwables& kind) {
  Inventory* inventory = _inventory.get();
  if (!inventory) return;
  if (ItemIdentifier_Throwables* slot = inventory->AddInventorySlot_Throwables(itemNameOf(kind), kind._ItemIcon))
    slot->SetCount(kind._ItemQuantity);
}

void ThrowablesHandler::InitializeInventory() {
  for (Throwables& kind : AllThrowables) {
    // A kind not yet owned starts from nothing, whatever count it was set up with: the first
    // pickup then gives 1, not 10 + 1 = 11.
    if (!kind.AddToInventory)
      kind._ItemQuantity = 0;
    else
      addSlot(kind);
  }
  // The first owned kind becomes the selection. If none is owned, _currentEquipped stays 0, and
  // the AddToInventory test in onFrame turns the press down.
  for (std::size_t i = 0; i < AllThrowables.size(); ++i) {
    if (!AllThrowables[i].AddToInventory) continue;
    showHud();
    _currentEquipped = kindIndex(itemNameOf(AllThrowables[i]));
    UpdateCurrentSelectedThrowableUI();
    return;
  }
}

void ThrowablesHandler::onFrame() {
  const VantorFPSController* controller = _Controller.get();
  const gc_AmmoManager* ammo = _ammoManager.get();
  if (!controller || !controller->Inputs.throwItemInput || controller->Inputs.inventoryInput) return;
  if (!validIndex(_currentEquipped) || !AllThrowables[static_cast<std::size_t>(_currentEquipped)].AddToInventory) return;
  // A press during a reload, a weapon change or another throw is dropped, not kept for later.
  if (ammo && (ammo->isReloading || ammo->isEquipping || ammo->isThrowing)) return;
  ThrowCurrentEquippedThrowable();
}

void ThrowablesHandler::ThrowCurrentEquippedThrowable() {
  if (!validIndex(_currentEquipped)) return;
  Throwables& kind = AllThrowables[static_cast<std::size_t>(_currentEquipped)];
  // This also stops a kind that is not owned, because InitializeInventory set its stock to 0.
  if (kind._ItemQuantity < 1) return;
  WeaponThrowable* arm = kind.Throwable.get();
  // Tested before any state changes, so giving up here leaves the stock and the hand as they were.
  if (!arm || !kind._ThrowableItem) {
    eng::log::warnOnce(fmt::format("ThrowablesHandler: the kind \"{}\" has no throwing object or no item template", kind.ItemName));
    return;
  }
  // The throw claims the hand at once, so a second press in the same frame finds it busy.
  if (gc_AmmoManager* ammo = _ammoManager.get()) ammo->isThrowing = true;
  --kind._ItemQuantity;
  // The arm was switched off, so it is made active before it is asked to play. Its own isThrowing
  // then tells whether the throw began.
  arm->object().setActive(true);
  arm->Throw();
  if (!arm->isThrowing) {
    // The arm could not start (it lies under a switched-off parent): the hand is free again.
    if (gc_AmmoManager* ammo = _ammoManager.get()) ammo->isThrowing = false;
    // Gives back the item taken above: a stock of 3 went to 2 and is 3 again.
    ++kind._ItemQuantity;
    eng::log::warnOnce(fmt::format("ThrowablesHandler: the throwing object of \"{}\" cannot play", kind.ItemName));
    return;
  }
  // The item that leaves the hand is the one thrown, even if the selection changes meanwhile.
  const int thrown = _currentEquipped;
  // The arm's AnimationNormalizedTime is used as the delay in seconds, so the copy appears partway
  // through the motion. The index is captured by value for the reason above.
  invoke("SpawnItemInWorldSpace", arm->AnimationNormalizedTime, [this, thrown] { launch(thrown); });
  eng::log::infof("Threw a {}, {} left", kind.ItemName, kind._ItemQuantity);
  UpdateCurrentSelectedThrowableUI();
  OnThrowEvent.invoke();
}

// Launches whatever is selected at the time of the call and takes nothing from stock; a normal
// throw calls launch with the index it saved.
void ThrowablesHandler::SpawnItemInWorldSpace() { launch(_currentEquipped); }

void ThrowablesHandler::launch(int index) {
  if (!validIndex(index)) return;
  Throwables& kind = AllThrowables[static_cast<std::size_t>(index)];
  // The item in the hand is hidden as its copy takes off, so the player does not see both.
  if (WeaponThrowable* arm = kind.Throwable.get())
    if (eng::SceneObject* inHand = arm->ItemRenderer.get()) inHand->setActive(false);
  const ThrowableItem* item = kind._ThrowableItem.get();
  const eng::Camera* camera = eng::Camera::main();
  if (!item || !camera) return;
  const eng::Transform& eye = camera->transform();
  eng::CloneOptions at;
  at.position = eye.position();
  at.rotation = eye.rotation();
  eng::SceneObject& copy = scene().clone(item->object(), at);
  // Tells the item who threw it, which blast() needs to apply canHitOurself and to name the
  // shooter.
  if (auto* launched = copy.getComponent<ThrowableItem>()) launched->_myController = _Controller;
  if (ThrowablesPool) copy.transform().setParent(&ThrowablesPool->transform(), true);
  copy.setActive(true);
  // VelocityChange leaves mass out: with _ThrowForce at 25, a light and a heavy item both gain 25
  // m/s along the view.
  if (auto* body = copy.getComponent<eng::RigidBody>())
    body->addForce(eye.forward() * kind._ThrowForce, eng::ForceMode::VelocityChange);
  else
    eng::log::warnOnce(fmt::format("ThrowablesHandler: the item of \"{}\" has no rigid body and cannot fly", kind.ItemName));
}

void ThrowablesHandler::AddItemOnPickup(const std::string& itemName) {
  const int i = kindIndex(itemName);
  if (i < 0) return;
  Throwables& kind = AllThrowables[static_cast<std::size_t>(i)];
  // Counted before addSlot runs, so a new slot opens with this item included: a first pickup shows
  // 1, not 0.
  ++kind._ItemQuantity;
  eng::log::infof("Picked up a {}, {} carried", itemName, kind._ItemQuantity);
  ShowPickupMessage(itemName);
  if (!kind.AddToInventory) {
    kind.AddToInventory = true;
    addSlot(kind);
    // Nothing was selectable before: the first kind picked up becomes the selection.
    if (!validIndex(_currentEquipped) || !AllThrowables[static_cast<std::size_t>(_currentEquipped)].AddToInventory) {
      showHud();
      _currentEquipped = i;
    }
  }
  UpdateCurrentSelectedThrowableUI();
}

// An unknown name leaves the selection as it is. A kind with no stock can still be selected: the
// HUD then shows 0 and the throw button is hidden.
void ThrowablesHandler::SelectThisItem(const std::string& itemName) {
  for (std::size_t i = 0; i < AllThrowables.size(); ++i) {
    if (itemNameOf(AllThrowables[i]) != itemName) continue;
    showHud();
    _currentEquipped = static_cast<int>(i);
    UpdateCurrentSelectedThrowableUI();
  }
}

// Nothing here watches the counts, so code that changes the stock or the selection has to call
// this afterwards.
void ThrowablesHandler::UpdateCurrentSelectedThrowableUI() {
  if (validIndex(_currentEquipped)) {
    const Throwables& kind = AllThrowables[static_cast<std::size_t>(_currentEquipped)];
    if (eng::Image* icon = ThrowablesIcon.get()) icon->sprite = kind._ItemIcon;
    if (eng::Text* quantity = ThrowableItemQuantityText.get()) quantity->text = eng::text::decimal(kind._ItemQuantity);
  }
  // Every slot shows its own kind's count, whichever kind is selected.
  if (const Inventory* inventory = _inventory.get())
    for (const Throwables& kind : AllThrowables)
      if (ItemIdentifier_Throwables* slot = inventory->ThrowableSlot(itemNameOf(kind))) slot->SetCount(kind._ItemQuantity);
  updateThrowButton();
}

void ThrowablesHandler::updateThrowButton() {
  eng::SceneObject* button = throwButton_.get();
  if (!button) return;
  const Throwables* kind = SelectedThrowable();
  // Ownership and stock both count: throwing the last item hides the button, and picking up
  // another of the selected kind brings it back.
  button->setActive(kind && kind->AddToInventory && kind->_ItemQuantity > 0);
}

void ThrowablesHandler::ShowPickupMessage(const std::string& itemName) {
  // An assigned prefab comes first, then the scene's template of that name. With neither, the
  // pickup still counts but shows no message.
  eng::SceneObject* prefab = PickupTextPrefab ? PickupTextPrefab.get() : scene().templateObject(kMessageTemplate);
  if (!prefab) return;
  eng::CloneOptions at;
  at.parent = PickupMessagesContainer ? &PickupMessagesContainer->transform() : nullptr;
  eng::SceneObject& message = scene().clone(*prefab, at);
  // The local pose is reset so that the container decides where the message sits, whatever offset
  // or scale the prefab was saved with.
  message.transform().setLocalPosition(eng::Vec3(0));
  message.transform().setLocalScale(eng::Vec3(1));
  message.transform().setLocalRotation(eng::kIdentity);
  message.setActive(true);
  if (auto* text = message.getComponentInChildren<eng::Text>(true)) text->text = std::string(kPickedPrefix) + itemName;
  scene().destroy(message, kPickupMessageSeconds);
}

// The pointer leads into AllThrowables, so it holds only until that list is resized; null means
// there is no valid selection.
const Throwables* ThrowablesHandler::SelectedThrowable() const {
  return validIndex(_currentEquipped) ? &AllThrowables[static_cast<std::size_t>(_currentEquipped)] : nullptr;
}

// An unknown name counts as none carried, so callers need no separate check.
int ThrowablesHandler::QuantityOf(std::string_view itemName) const {
  const int i = kindIndex(itemName);
  return i < 0 ? 0 : AllThrowables[static_cast<std::size_t>(i)]._ItemQuantity;
}
