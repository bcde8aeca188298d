#include "items/Inventory.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "items/ItemIdentifier_Powerups.h"

ENG_COMPONENT(Inventory);

namespace {
// Power-up slot template used when the designer set none.
constexpr std::string_view kSlotTemplate = "PowerupSlot";
}  // namespace

void Inventory::fields(eng::FieldVisitor& v) {
  v("inventoryIsOpen", inventoryIsOpen);
  v("PauseGameWhileOpen", PauseGameWhileOpen);
  v("_InventoryUI", _InventoryUI);
}

void Inventory::onWake() {
  Instance.reset(this);
  _InventoryUI.Initialize(scene());
}

ItemIdentifier_Powerups* Inventory::AddInventorySlot_Powerups(PowerupType type) {
  eng::SceneObject* prefab = _InventoryUI.slotPrefab_Powerups ? _InventoryUI.slotPrefab_Powerups.get()
                                                                : scene().templateObject(kSlotTemplate);
  eng::RectTransform* container = _InventoryUI.SlotsContainer_Powerups.get();
  if (!prefab) {
    eng::log::warnOnce("Inventory: no slotPrefab_Powerups, power-ups get no slot");
    return nullptr;
  }
  eng::CloneOptions at;
  at.parent = container ? &container->transform() : nullptr;
  eng::SceneObject& slot = scene().clone(*prefab, at);
  slot.name = PowerupTypeName(type);
  slot.transform().setLocalPosition({0, 0, 0});
  slot.transform().setLocalRotation(eng::kIdentity);
  slot.transform().setLocalScale({1, 1, 1});
  slot.setActive(true);
  _InventoryUI.allSlots_Powerups.emplace_back(&slot);
  _InventoryUI.ResizeSlotsContainer_Powerups(static_cast<int>(_InventoryUI.allSlots_Powerups.size()));
  ItemIdentifier_Powerups* identifier = slot.getComponent<ItemIdentifier_Powerups>();
  if (identifier) identifier->_PowerupType = type;
  return identifier;
}
