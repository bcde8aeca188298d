/*
 * Turns the player's touch, or a designer's call, into one more item in the ThrowablesHandler,
 * plays a sound and removes the pickup. Both ways meet in AddItemToThrowablesHandler, where
 * isAdded stops a repeat.
 */
#include "weapons/ThrowableItem_Pickup.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "weapons/ThrowablesHandler.h"

ENG_COMPONENT(ThrowableItem_Pickup);
ENG_OPERATION(ThrowableItem_Pickup, AddItemToThrowablesHandler);

void ThrowableItem_Pickup::fields(eng::FieldVisitor& v) {
  v("itemName", itemName);
  v("pickupSound", pickupSound);
  v("isAdded", isAdded);
}

void ThrowableItem_Pickup::onTriggerEnter(eng::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  AddItemToThrowablesHandler();
}

void ThrowableItem_Pickup::AddItemToThrowablesHandler() {
  // A player with several colliders touches in one step; the pickup is taken once.
  if (isAdded) return;
  isAdded = true;
  if (ThrowablesHandler* handler = ThrowablesHandler::Instance.get()) handler->AddItemOnPickup(itemName);
  // Played at a point in the world, not from a source on this object, which is destroyed on the
  // next line.
  if (pickupSound) eng::AudioSource::playClipAtPoint(pickupSound, transform().position());
  scene().destroy(object());
}
