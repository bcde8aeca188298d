#pragma once
// A key lying in the level: picked up from inside its trigger with the interact input (or on
// contact), it unlocks the doors in its own list and is gone for good.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "world/InteractionPrompt.h"

class DoorAction;

class DoorKey : public eng::Behaviour {
 public:
  /// The doors this key unlocks (their linked doors only when listed too).
  std::vector<eng::Ref<DoorAction>> CorrespondingSwitches;
  eng::AssetRef<eng::AudioClip> pickupSound;
  std::string InteractionText = "Pickup Key";
  bool autoPickup = false;
  bool rotateKey = true;
  /// Degrees per frame (not scaled by the frame time).
  float rotateSpeed = 5;
  eng::EventList OnPickup;
  InteractionPrompt prompt;
  bool hasPicked = false;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override { Initialize(); }
  void onFrame() override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

  void Initialize();
  void PickupKey();
  void ToggleInteractionText(bool showText);
};
