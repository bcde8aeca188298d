#pragma once
// A power-up lying in the level: a floating label that faces the camera, and a trigger that
// stores the power-up when the player walks into it.
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Listed.h"
#include "items/PowerupType.h"

class Powerups_Pickup : public eng::Behaviour, public eng::Listed<Powerups_Pickup> {
 public:
  PowerupType _PowerupType = PowerupType::Healthkit;
  eng::AssetRef<eng::AudioClip> pickupSound;
  eng::Ref<eng::SceneObject> PickupTextPrefab;
  int healthAmount = 50;
  float InvincibilityDuration = 10;
  float SpeedBoostAmount = 5;
  float SpeedBoostDuration = 10;
  int DamageMultiplierAmount = 2;
  float DamageMultiplierDuration = 10;
  float InfiniteAmmoDuration = 10;
  eng::Ref<eng::SceneObject> PickupHUD;
  eng::Ref<eng::SceneObject> PickupMessagesContainer;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;
  void onTriggerEnter(eng::Collider& other) override;

  /// Fills the floating label with the kind's name and icon.
  void SetChildUI();
  /// Turns the label to the main camera every frame.
  eng::Routine SetLookAt();
  /// Shows "Picked " + the kind's name under "PickupMessagesContainer" for 1 s.
  void ShowPickupMessage();

 private:
  /// The object tagged "MainCamera" that the label turns to, looked up again once it is gone,
  /// inactive or no longer tagged (a search of the whole scene every frame otherwise).
  eng::Ref<eng::SceneObject> lookAtCamera_;
};
