#include "items/InventoryUI.h"

#include "engine/scene/Scene.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

namespace {
// Gap the container leaves per slot beside the grid cell.
constexpr float kSlotGap = 20;
constexpr std::string_view kCanvasName = "Inventory";
constexpr std::string_view kPowerupsContainerPath = "ItemContainer/SlotsContainer_Powerups";
}  // namespace

void InventoryUI::fields(eng::FieldVisitor& v) {
  v("SlotsContainer_Powerups", SlotsContainer_Powerups);
  v("slotPrefab_Powerups", slotPrefab_Powerups);
  v("allSlots_Powerups", allSlots_Powerups);
}

void InventoryUI::Initialize(eng::Scene& scene) {
  if (SlotsContainer_Powerups) return;
  // The screen may sit anywhere in the HUD, so look at every "Inventory" for the container.
  scene.forEachObject(true, [&](eng::SceneObject& o) {
    if (o.name != kCanvasName) return true;
    if (eng::Transform* container = o.transform().find(kPowerupsContainerPath))
      SlotsContainer_Powerups.reset(container->object().getComponent<eng::RectTransform>());
    return !SlotsContainer_Powerups;
  });
}

void InventoryUI::ResizeSlotsContainer_Powerups(int n) {
  eng::RectTransform* container = SlotsContainer_Powerups.get();
  if (!container) return;
  const auto* grid = container->object().getComponent<eng::GridLayout>();
  const float cell = grid ? grid->cellSize.x : 0;
  container->setSize({(cell + kSlotGap) * static_cast<float>(n), container->size().y});
}
