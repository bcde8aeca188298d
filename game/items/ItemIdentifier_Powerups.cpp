/*
 * Shows one power-up kind as a slot and passes its tap to PowerupsManager, which also supplies
 * icon and count. The kind has to be set before the first frame, when SetUI reads it. After that,
 * onFrame turns isActive into the button's state and the slot's opacity.
 */
#include "items/ItemIdentifier_Powerups.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/PowerupsManager.h"

ENG_COMPONENT(ItemIdentifier_Powerups);
ENG_OPERATION(ItemIdentifier_Powerups, OnItemSelect);

namespace {
// Opacity of a locked slot.
constexpr float kLockedAlpha = 0.2f;
}  // namespace

void ItemIdentifier_Powerups::fields(eng::FieldVisitor& v) {
  v("_PowerupType", _PowerupType);
  v("Icon", Icon);
  v("powerupsCountText", powerupsCountText);
  v("powerupNameText", powerupNameText);
  v("_PowerupsManager", _PowerupsManager);
  v("isActive", isActive);
}

void ItemIdentifier_Powerups::onFirstFrame() {
  if (!_PowerupsManager) _PowerupsManager = PowerupsManager::Instance;
  SetUI();
}

void ItemIdentifier_Powerups::onFrame() {
  if (auto* button = object().getComponent<eng::Button>()) button->interactable = !isActive;
  if (auto* group = object().getComponent<eng::CanvasGroup>()) group->alpha = isActive ? kLockedAlpha : 1;
}

void ItemIdentifier_Powerups::SetUI() {
  // The name needs no manager, so it appears even without one; icon and count then keep their
  // previous content.
  if (eng::Text* label = powerupNameText.get()) label->text = PowerupTypeName(_PowerupType);
  PowerupsManager* manager = _PowerupsManager.get();
  if (!manager) return;
  if (eng::Image* image = Icon.get()) image->sprite = manager->IconOf(_PowerupType);
  SetCount(manager->CountOf(_PowerupType));
}

void ItemIdentifier_Powerups::SetCount(int count) {
  if (eng::Text* label = powerupsCountText.get()) label->text = std::to_string(count);
}

void ItemIdentifier_Powerups::OnItemSelect() {
  PowerupsManager* manager = _PowerupsManager ? _PowerupsManager.get() : PowerupsManager::Instance.get();
  if (!manager) return;
  // A health kit acts at once, so its slot stays tappable. For the other kinds the lock is set
  // before the use, and nothing in this class lifts it.
  if (_PowerupType != PowerupType::Healthkit) isActive = true;
  manager->Consume(_PowerupType);
}
