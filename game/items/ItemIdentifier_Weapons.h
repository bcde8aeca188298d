#pragma once
// A weapon slot of the inventory screen: the weapon's icon and name. Tapping it holsters the
// weapon in hand, draws it again, or switches to this slot's weapon; it is locked while a reload,
// an equip motion or a throw runs.
#include <string>

#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class WeaponHandler;

class ItemIdentifier_Weapons : public eng::Behaviour {
 public:
  int Weapon_ID = 0;
  eng::Ref<eng::Image> Icon;
  /// The weapon's name under its icon.
  eng::Ref<eng::Text> weaponNameText;
  eng::Ref<WeaponHandler> _WeaponHandler;
  /// This slot has put its weapon away.
  bool _isHolestered = false;

  /// Opacity of a locked slot.
  static constexpr float kLockedAlpha = 0.2f;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onFrame() override;

  void SetUI(const eng::AssetRef<eng::Sprite>& icon, const std::string& name);
  /// The slot's button.
  void OnItemSelect();

 private:
  WeaponHandler* handler();
};
