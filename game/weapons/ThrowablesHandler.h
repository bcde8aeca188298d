#pragma once
// The player's throwables: the stock of each kind, the selected kind, the throw input, the
// heads-up count and icon, and the pickup messages. Launched items live under "ThrowablesPool".
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "weapons/Throwables.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
}  // namespace eng
class VantorFPSController;
class gc_AmmoManager;
class Inventory;

class ThrowablesHandler : public eng::Behaviour {
 public:
  static inline eng::Ref<ThrowablesHandler> Instance;

  /// Index in AllThrowables of the selected kind.
  int _currentEquipped = 0;
  /// Template of the "Picked ..." message (none: the "PickupText" template).
  eng::Ref<eng::SceneObject> PickupTextPrefab;
  std::vector<Throwables> AllThrowables;
  /// Runs after each throw.
  eng::EventList OnThrowEvent;
  eng::Ref<VantorFPSController> _Controller;
  eng::Ref<gc_AmmoManager> _ammoManager;
  /// Parent of every launched item, made when the handler wakes.
  eng::Ref<eng::SceneObject> ThrowablesPool;
  eng::Ref<eng::Image> ThrowablesIcon;
  eng::Ref<eng::Text> ThrowableItemQuantityText;
  eng::Ref<eng::SceneObject> ThrowablesHUD;
  eng::Ref<eng::SceneObject> PickupMessagesContainer;
  eng::Ref<Inventory> _inventory;

  /// Seconds a pickup message stays.
  static constexpr double kPickupMessageSeconds = 1;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

  /// One throw of the selected kind when its stock allows (the throw input calls it).
  void ThrowCurrentEquippedThrowable();
  /// Launches a copy of the selected kind's item from the main camera (a timed call of the throw).
  void SpawnItemInWorldSpace();
  /// One more of the kind whose item is named `itemName`; a kind not yet carried joins the inventory.
  void AddItemOnPickup(const std::string& itemName);
  /// Selects the kind whose item is named `itemName` (the inventory's throwable slots call it).
  void SelectThisItem(const std::string& itemName);
  void UpdateCurrentSelectedThrowableUI();
  void ShowPickupMessage(const std::string& itemName);
  /// Empties the stock of kinds not in the inventory and selects the first kind that is.
  void InitializeInventory();

  /// The selected kind, or null when there is none.
  const Throwables* SelectedThrowable() const;
  /// The stock of the kind whose item is named `itemName` (0 for an unknown name).
  int QuantityOf(std::string_view itemName) const;

 private:
  /// The kind whose launched item (or, without one, whose entry) is named `itemName`; -1: none.
  int kindIndex(std::string_view itemName) const;
  const std::string& itemNameOf(const Throwables& kind) const;
  bool validIndex(int i) const { return i >= 0 && i < static_cast<int>(AllThrowables.size()); }
  void showHud();
  void launch(int index);
  /// The kind's slot on the inventory screen, with its count.
  void addSlot(const Throwables& kind);
  /// The touch grenade button shows while the selected kind has stock (as G and the pad throw).
  void updateThrowButton();
  eng::Ref<eng::SceneObject> throwButton_;
};
