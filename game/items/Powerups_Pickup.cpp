/*
 * Runs a power-up lying in the level, from its label to the moment it is collected. On waking it
 * finds the message container; on its first frame it makes its collider a trigger, fills the label
 * and starts the routine that keeps it turned to the camera. Contact with the player hands the
 * kind and its values to the manager, gives feedback by text, sound and dialogue, and switches the
 * object off.
 */
#include "items/Powerups_Pickup.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/gc_PlayerDialoguesManager.h"
#include "items/PickupMessage.h"
#include "items/PowerupsManager.h"

ENG_COMPONENT(Powerups_Pickup);

namespace {
constexpr std::string_view kLabelName = "PickupHUD";
constexpr std::string_view kIconPath = "PickupHUD/Container/Icon";
constexpr std::string_view kMainCameraTag = "MainCamera";
}  // namespace

void Powerups_Pickup::fields(eng::FieldVisitor& v) {
  v("_PowerupType", _PowerupType);
  v("pickupSound", pickupSound);
  v("PickupTextPrefab", PickupTextPrefab);
  v("healthAmount", healthAmount);
  v("InvincibilityDuration", InvincibilityDuration);
  v("SpeedBoostAmount", SpeedBoostAmount);
  v("SpeedBoostDuration", SpeedBoostDuration);
  v("DamageMultiplierAmount", DamageMultiplierAmount);
  v("DamageMultiplierDuration", DamageMultiplierDuration);
  v("InfiniteAmmoDuration", InfiniteAmmoDuration);
  v("PickupHUD", PickupHUD);
  v("PickupMessagesContainer", PickupMessagesContainer);
}

void Powerups_Pickup::onWake() {
  // A container set beforehand is kept when the scene has none of this name.
  if (eng::SceneObject* container = scene().find(PickupMessage::kContainerName)) PickupMessagesContainer.reset(container);
}

void Powerups_Pickup::onFirstFrame() {
  // onTriggerEnter depends on this: a solid collider would block the player instead of reporting
  // an overlap.
  if (auto* collider = object().getComponent<eng::Collider>()) collider->setTrigger(true);
  if (eng::Transform* label = transform().find(kLabelName)) PickupHUD.reset(&label->object());
  SetChildUI();
  if (eng::SceneObject* label = PickupHUD.get()) {
    eng::Vec3 scale = label->transform().localScale();
    // Mirrors the label left to right, keeping its size: an x scale of 1 becomes -1. Running this
    // twice would cancel the flip.
    scale.x = -scale.x;
    label->transform().setLocalScale(scale);
    startRoutine(SetLookAt(), "SetLookAt");
  }
}

// A Speedboost label reads "Pickup" with "Speedboost" on the line below. The icon comes from the
// manager, so it matches the one used for the kind elsewhere.
void Powerups_Pickup::SetChildUI() {
  if (eng::SceneObject* label = PickupHUD.get())
    if (auto* text = label->getComponentInChildren<eng::Text>(true)) text->text = "Pickup\n" + PowerupTypeName(_PowerupType);
  if (eng::Transform* iconObject = transform().find(kIconPath))
    if (auto* image = iconObject->object().getComponent<eng::Image>())
      if (PowerupsManager* manager = PowerupsManager::Instance.get()) image->sprite = manager->IconOf(_PowerupType);
}

eng::Routine Powerups_Pickup::SetLookAt() {
  while (true) {
    eng::SceneObject* label = PickupHUD.get();
    eng::SceneObject* camera = lookAtCamera_.get();
    // The cheap checks on the remembered camera come first; the scene is searched only when one
    // fails, and again next frame if nothing was found.
    if (!camera || !camera->activeInHierarchy() || camera->destroyRequested() || !camera->compareTag(kMainCameraTag)) {
      camera = scene().findWithTag(kMainCameraTag);
      lookAtCamera_.reset(camera);
    }
    if (label && camera) {
      const eng::Vec3 target = camera->transform().position();
      // From the camera's exact position there is no direction to look in, so the label keeps its
      // rotation.
      if (target != label->transform().position()) label->transform().lookAt(target);
    }
    co_await eng::nextFrame();
  }
}

void Powerups_Pickup::onTriggerEnter(eng::Collider& other) {
  // A player with several colliders touches in one step; only the first contact picks it up.
  if (!other.object().compareTag("Player") || !object().activeInHierarchy()) return;
  if (PowerupsManager* manager = PowerupsManager::Instance.get()) manager->InitializePowerup(_PowerupType, *this);
  ShowPickupMessage();
  eng::AudioSource::playClipAtPoint(pickupSound, transform().position());
  if (gc_PlayerDialoguesManager* dialogues = gc_PlayerDialoguesManager::Instance.get())
    dialogues->PlayDialogueClip(gc_PlayerDialoguesManager::DialogueType::Pickup);
  // Switching off comes last, and it is what makes the activeInHierarchy test above turn away
  // further contacts.
  object().setActive(false);
}

void Powerups_Pickup::ShowPickupMessage() {
  PickupMessage::Show(scene(), PickupTextPrefab.get(), PickupMessagesContainer.get(), "Picked " + PowerupTypeName(_PowerupType));
}
