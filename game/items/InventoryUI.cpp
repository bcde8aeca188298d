/*
 * Finds and holds the elements the inventory screen works on. Initialize settles the canvas first
 * and then looks up the containers and tabs by path below it, keeping references that are already
 * set. The slot lists are filled by Inventory, which calls the resize methods afterwards so that
 * each container's width matches its number of slots.
 */
#include "items/InventoryUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace {

// With cells 100 wide and three slots the width becomes (100 + 20) × 3 = 360. Without a grid the
// cell counts as 0, so three slots give 60. A null container is ignored.
void resize(eng::RectTransform* container, int n) {
  if (!container) return;
  const auto* grid = container->object().getComponent<eng::GridLayout>();
  const float cell = grid ? grid->cellSize.x : 0;
  container->setSize({(cell + InventoryUI::kSlotGap) * static_cast<float>(n), container->size().y});
}

// A name joins the missing list both when the path leads nowhere and when the object there has no
// T.
template <typename T>
void findBelow(eng::SceneObject& canvas, std::string_view path, eng::Ref<T>& out, std::string& missing) {
  if (out) return;
  if (eng::Transform* t = canvas.transform().find(path)) out.reset(t->object().template getComponent<T>());
  if (!out) missing += (missing.empty() ? "" : ", ") + std::string(path);
}

}  // namespace

void InventoryUI::fields(eng::FieldVisitor& v) {
  v("InventoryCanvas", InventoryCanvas);
  v("SlotsContainer_Weapons", SlotsContainer_Weapons);
  v("SlotsContainer_Powerups", SlotsContainer_Powerups);
  v("SlotsContainer_Throwables", SlotsContainer_Throwables);
  v("WeaponsButton", WeaponsButton);
  v("PowerupsButton", PowerupsButton);
  v("ThrowablesButton", ThrowablesButton);
  v("slotPrefab_Weapons", slotPrefab_Weapons);
  v("slotPrefab_Powerups", slotPrefab_Powerups);
  v("slotPrefab_Throwables", slotPrefab_Throwables);
  v("allSlots_Weapons", allSlots_Weapons);
  v("allSlots_Powerups", allSlots_Powerups);
  v("allSlots_Throwables", allSlots_Throwables);
}

void InventoryUI::Initialize(eng::Scene& scene) {
  if (!InventoryCanvas) {
    // The screen may sit anywhere in the HUD: the first "Inventory" that holds a slot container.
    scene.forEachObject(true, [&](eng::SceneObject& o) {
      if (o.name == kCanvasName && o.transform().find("ItemContainer")) InventoryCanvas.reset(&o);
      // Turns false once the canvas is found, which ends the walk, so a later match does not
      // replace the first.
      return !InventoryCanvas;
    });
  }
  // The lookups below dereference the canvas, so without one they are skipped altogether.
  if (!InventoryCanvas) {
    eng::log::warnOnce("Inventory: no \"Inventory\" with an \"ItemContainer\" in the scene, the inventory screen shows nothing");
    return;
  }
  std::string missing;
  findBelow(*InventoryCanvas, kWeaponsPath, SlotsContainer_Weapons, missing);
  findBelow(*InventoryCanvas, kPowerupsPath, SlotsContainer_Powerups, missing);
  findBelow(*InventoryCanvas, kThrowablesPath, SlotsContainer_Throwables, missing);
  findBelow(*InventoryCanvas, "WeaponsButton", WeaponsButton, missing);
  findBelow(*InventoryCanvas, "PowerupsButton", PowerupsButton, missing);
  findBelow(*InventoryCanvas, "ThrowablesButton", ThrowablesButton, missing);
  if (!missing.empty()) eng::log::info("Inventory: the inventory screen has no " + missing + "; those pages stay empty");
}

void InventoryUI::ResizeSlotsContainer_Weapons(int n) { resize(SlotsContainer_Weapons.get(), n); }
void InventoryUI::ResizeSlotsContainer_Powerups(int n) { resize(SlotsContainer_Powerups.get(), n); }
void InventoryUI::ResizeSlotsContainer_Throwables(int n) { resize(SlotsContainer_Throwables.get(), n); }

void InventoryUI::ClearSLots() {
  // Slots whose object is already gone give null and are skipped; their entries still leave the
  // list with the others.
  for (const auto& slot : allSlots_Weapons)
    if (eng::SceneObject* o = slot.get()) {
      o->setActive(false);  // out of the grid at once; the destruction waits for the frame end
      o->scene().destroy(*o);
    }
  allSlots_Weapons.clear();
}

eng::ScrollView* InventoryUI::scrollView() const {
  return InventoryCanvas ? InventoryCanvas->getComponentInChildren<eng::ScrollView>(true) : nullptr;
}
