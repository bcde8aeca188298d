#pragma once
// The inventory screen: an overlay with three pages of slots (carried weapons, held power-ups,
// kinds of throwable items), open while the player's inventory input is set. It freezes the world
// while open (time scale 1e-10), and it does not open during the death camera, once the game is
// over, behind a level-end panel or while the game is paused.
#include <functional>
#include <string>

#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/Sprite.h"
#include "items/InventoryUI.h"
#include "items/PowerupType.h"

class ItemIdentifier_Powerups;
class ItemIdentifier_Throwables;
class WeaponHandler;

/// Kinds of items (kept for the designers; no operation reads it).
enum class ItemTypes { Guns = 0, Pickups = 1 };

class Inventory : public eng::Behaviour {
 public:
  static inline eng::Ref<Inventory> Instance;

  bool inventoryIsOpen = false;
  bool PauseGameWhileOpen = true;
  InventoryUI _InventoryUI;
  eng::Ref<WeaponHandler> _WeaponHandler;
  /// The throwables handler, given by ConnectThrowables.
  eng::Ref<eng::Component> _ThrowablesHandler;

  /// Time scale while the screen is open: the world stands still, timed operations stay defined.
  static constexpr float kOpenTimeScale = 1e-10f;
  /// Opacity of the page tabs not selected.
  static constexpr float kOtherTabAlpha = 0.5f;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDisabled() override;

  /// The page tabs.
  void OnCLick_Weapons();
  void OnCLick_Powerups();
  void OnCLick_Throwables();
  /// Rebuilds the weapons page: one slot per weapon the player carries, in the handler's order.
  void UpdateInventorySlots_Weapons();
  void AddInventorySlot_Weapons(int Weapon_ID, const eng::AssetRef<eng::Sprite>& UIIcon, const std::string& wpnName);
  /// A new slot of `type` in the power-ups page; nullptr when the screen cannot make one.
  ItemIdentifier_Powerups* AddInventorySlot_Powerups(PowerupType type);
  /// A new slot for the throwable kind `itemName`; nullptr when the screen cannot make one.
  ItemIdentifier_Throwables* AddInventorySlot_Throwables(const std::string& itemName, const eng::AssetRef<eng::Sprite>& UIIcon);
  /// The slot of the throwable kind `itemName`, nullptr when there is none.
  ItemIdentifier_Throwables* ThrowableSlot(const std::string& itemName) const;
  /// Selects the throwable kind `itemName` through the throwables handler.
  void OnSelectThrowableItem(const std::string& itemName);
  /// The throwables handler connects itself: `select` makes a kind current (by its item name).
  void ConnectThrowables(eng::Component& handler, std::function<void(const std::string&)> select);
  /// The screen's close button: clears the inventory input (the BAG button's toggle with it).
  void CloseInventory();

  /// Why the screen may not open now (empty when it may): death, game over, cutscene, pause, level end.
  std::string blockedReason() const;

 private:
  enum class Page { Weapons, Powerups, Throwables };
  void showPage(Page page);
  void open();
  void close();
  void showCanvas(bool shown);
  /// A copy of `prefab` (or the template `fallback`) in `container`, named `name`; nullptr and a
  /// log line when there is no template or it lacks the behaviour T.
  template <typename T>
  T* makeSlot(const eng::Ref<eng::SceneObject>& prefab, std::string_view fallback, eng::RectTransform* container,
              const std::string& name);

  std::function<void(const std::string&)> selectThrowable_;
  /// The screen set the time scale and may put it back.
  bool ownsTimeScale_ = false;
  std::string lastBlock_;
};
