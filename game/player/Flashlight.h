#pragma once
// The player's flashlight: a spot light on the camera that the "Flashlight" input (or a touch
// button calling Toggle) switches on and off. It only lights the way; nothing in the world senses
// it.
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {
class Light;
}

class Flashlight : public eng::Behaviour {
 public:
  /// The spot light it switches.
  eng::Ref<eng::Light> Beam;
  /// On when the level starts.
  bool isOn = false;
  eng::AssetRef<eng::AudioClip> ToggleSound;

  /// The input that switches it.
  static constexpr const char* kInput = "Flashlight";

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onFrame() override;
  /// Switches the flashlight over (and plays the click).
  void Toggle();
  /// Switches it on or off.
  void SetOn(bool on);
};
