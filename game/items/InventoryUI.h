#pragma once
// The inventory screen's elements (so far the power-ups page: its container, slot template and
// the slots made).
#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"

namespace eng {
class RectTransform;
class SceneObject;
class Scene;
}  // namespace eng

class InventoryUI {
 public:
  eng::Ref<eng::RectTransform> SlotsContainer_Powerups;
  eng::Ref<eng::SceneObject> slotPrefab_Powerups;
  std::vector<eng::Ref<eng::SceneObject>> allSlots_Powerups;

  void fields(eng::FieldVisitor& v);
  /// Finds the containers below "Inventory" that the designer left unset.
  void Initialize(eng::Scene& scene);
  /// Width (grid cell width + 20) × n, height unchanged.
  void ResizeSlotsContainer_Powerups(int n);
};
