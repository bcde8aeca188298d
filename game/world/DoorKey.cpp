/*
 * Turns an object with a trigger collider into a one-use pickup that clears needsKey on a list of
 * doors. Trigger events from the player drive it: staying inside either picks the key up or
 * refreshes the shared HUD prompt, and leaving hides that prompt. hasPicked is the latch between
 * these paths. Initialize has to look up the HUD objects before the prompt can show anything.
 */
#include "world/DoorKey.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"
#include "world/DoorAction.h"

ENG_COMPONENT(DoorKey);
ENG_OPERATION(DoorKey, PickupKey);

namespace {
constexpr std::string_view kPlayerTag = "Player";
}  // namespace

void DoorKey::fields(eng::FieldVisitor& v) {
  v("CorrespondingSwitches", CorrespondingSwitches);
  v("pickupSound", pickupSound);
  v("InteractionText", InteractionText);
  v("autoPickup", autoPickup);
  v("rotateKey", rotateKey);
  v("rotateSpeed", rotateSpeed);
  v("OnPickup", OnPickup);
}

void DoorKey::Initialize() {
  prompt.Find(scene(), "Key \"" + object().name + "\"");
  if (auto* trigger = object().getComponent<eng::Collider>()) trigger->setTrigger(true);
  else eng::log::warn("Key \"" + object().name + "\" has no collider for its trigger: it cannot be picked up");
  // Empty entries do not count, so a list holding nothing but empty references warns just as an
  // empty list does.
  bool opensSomething = false;
  for (const eng::Ref<DoorAction>& door : CorrespondingSwitches) opensSomething = opensSomething || door;
  if (!opensSomething) eng::log::warn("Key \"" + object().name + "\" names no door: picking it up unlocks nothing");
}

void DoorKey::onFrame() {
  if (!rotateKey) return;
  // The axis is given in the key's own frame with the components of its world up direction.
  const eng::Vec3 axis = transform().up();
  // Multiplying on the right turns the key in its own frame; at a rotateSpeed of 5, a full turn
  // takes 72 calls.
  transform().setRotation(transform().rotation() * glm::angleAxis(rotateSpeed * eng::mathx::kDeg2Rad, glm::normalize(axis)));
}

void DoorKey::onTriggerStay(eng::Collider& other) {
  if (!other.object().compareTag(kPlayerTag) || hasPicked) return;
  VantorFPSController* player = VantorFPSController::Instance.get();
  if (autoPickup || (player && player->Inputs.interactionInput)) PickupKey();
  // PickupKey may have just set hasPicked, so the flag is read again here and a taken key hides
  // its prompt.
  ToggleInteractionText(!hasPicked);
}

void DoorKey::onTriggerExit(eng::Collider& other) {
  if (other.object().compareTag(kPlayerTag)) prompt.Hide(*this);
}

void DoorKey::ToggleInteractionText(bool showText) {
  if (showText && !hasPicked) prompt.Show(InteractionText, *this);
  else prompt.Hide(*this);
}

void DoorKey::PickupKey() {
  // A direct call does not pass the check in onTriggerStay, so a key already taken has to be
  // stopped here.
  if (hasPicked) return;
  for (const eng::Ref<DoorAction>& door : CorrespondingSwitches)
    if (door) door->needsKey = false;
  if (pickupSound) eng::AudioSource::playClipAtPoint(pickupSound, transform().position());
  OnPickup.invoke();
  ToggleInteractionText(false);
  hasPicked = true;
  scene().destroy(object());
}
