#pragma once
// The inventory screen's elements: the canvas "Inventory", its three pages of slots (weapons,
// power-ups, throwables) with their tabs, the slot templates and the slots made so far.
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"

namespace eng {
class CanvasGroup;
class RectTransform;
class SceneObject;
class Scene;
class ScrollView;
}  // namespace eng

class InventoryUI {
 public:
  eng::Ref<eng::SceneObject> InventoryCanvas;
  eng::Ref<eng::RectTransform> SlotsContainer_Weapons;
  eng::Ref<eng::RectTransform> SlotsContainer_Powerups;
  eng::Ref<eng::RectTransform> SlotsContainer_Throwables;
  /// The page tabs (each also carries a button).
  eng::Ref<eng::CanvasGroup> WeaponsButton;
  eng::Ref<eng::CanvasGroup> PowerupsButton;
  eng::Ref<eng::CanvasGroup> ThrowablesButton;
  eng::Ref<eng::SceneObject> slotPrefab_Weapons;
  eng::Ref<eng::SceneObject> slotPrefab_Powerups;
  eng::Ref<eng::SceneObject> slotPrefab_Throwables;
  std::vector<eng::Ref<eng::SceneObject>> allSlots_Weapons;
  std::vector<eng::Ref<eng::SceneObject>> allSlots_Powerups;
  std::vector<eng::Ref<eng::SceneObject>> allSlots_Throwables;

  /// Names the screen is found by.
  static constexpr std::string_view kCanvasName = "Inventory";
  static constexpr std::string_view kWeaponsPath = "ItemContainer/SlotsContainer_Weapons";
  static constexpr std::string_view kPowerupsPath = "ItemContainer/SlotsContainer_Powerups";
  static constexpr std::string_view kThrowablesPath = "ItemContainer/SlotsContainer_Throwables";
  /// Gap the container leaves per slot beside the grid cell.
  static constexpr float kSlotGap = 20;

  void fields(eng::FieldVisitor& v);
  /// Finds the canvas "Inventory" and, below it, whatever of the containers and tabs the
  /// designer left unset; one log line names what is missing.
  void Initialize(eng::Scene& scene);
  /// Width (grid cell width + 20) × n, height unchanged.
  void ResizeSlotsContainer_Weapons(int n);
  void ResizeSlotsContainer_Powerups(int n);
  void ResizeSlotsContainer_Throwables(int n);
  /// Destroys the weapon slots and empties their list.
  void ClearSLots();
  /// The scroll view that shows the selected page, if the screen has one.
  eng::ScrollView* scrollView() const;
};
