#pragma once
// A throwable lying in the level: the player walking into it takes one of its kind.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Listed.h"

class ThrowableItem_Pickup : public eng::Behaviour, public eng::Listed<ThrowableItem_Pickup> {
 public:
  /// The kind's item name.
  std::string itemName;
  eng::AssetRef<eng::AudioClip> pickupSound;
  bool isAdded = false;

  void fields(eng::FieldVisitor& v) override;
  void onTriggerEnter(eng::Collider& other) override;
  /// The pickup without the player check, for designer connections.
  void AddItemToThrowablesHandler();
};
