#pragma once
// A power-up slot of the inventory screen: shows a kind's icon and count, and uses one when
// tapped. Locked (greyed, not tappable) while the kind's effect runs.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "items/PowerupType.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class PowerupsManager;

class ItemIdentifier_Powerups : public eng::Behaviour {
 public:
  PowerupType _PowerupType = PowerupType::Healthkit;
  eng::Ref<eng::Image> Icon;
  eng::Ref<eng::Text> powerupsCountText;
  /// The kind's name under its icon.
  eng::Ref<eng::Text> powerupNameText;
  eng::Ref<PowerupsManager> _PowerupsManager;
  bool isActive = false;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onFrame() override;

  /// Shows the kind's icon and how many the player holds.
  void SetUI();
  /// Shows `count` as the count text.
  void SetCount(int count);
  /// The slot's button: locks the kinds with a duration, then uses one.
  void OnItemSelect();
};
