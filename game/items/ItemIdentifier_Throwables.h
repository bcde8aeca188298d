#pragma once
// A throwable slot of the inventory screen: one kind of throwable item with its icon (on the
// child "Icon") and how many are left. Tapping it makes that kind the one the throw input throws.
#include <string>

#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace eng {
class Text;
}  // namespace eng
class Inventory;

class ItemIdentifier_Throwables : public eng::Behaviour {
 public:
  /// The kind (the throwable template's item name).
  std::string itemName;
  eng::Ref<Inventory> _Inventory;
  /// How many of the kind are left, shown by SetCount.
  eng::Ref<eng::Text> countText;

  /// Child that shows the icon.
  static constexpr std::string_view kIconChild = "Icon";

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;

  void SetUI(const eng::AssetRef<eng::Sprite>& icon);
  void SetCount(int count);
  /// The slot's button: selects this kind.
  void OnItemSelect();
};
