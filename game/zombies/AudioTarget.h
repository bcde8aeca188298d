#pragma once
// A noise: a short-lived "AwarenessTrigger" sphere that zombies and soldiers hear, which then
// stays behind as a small "Destination" sphere marking the spot.
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class SphereCollider;
}

class AudioTarget : public eng::Behaviour {
 public:
  bool enableAtStart = false;
  eng::AssetRef<eng::AudioClip> clipToPlay;
  float AudioRange = 5;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  /// Makes the noise now: a new sphere each call.
  void EnableAudioTarget();

  /// Seconds after the start before an `enableAtStart` noise is made.
  static constexpr double kStartDelay = 0.5;

 private:
  eng::Routine startUp();
  /// Shrinks the sphere to nothing over the noise's life, then turns it into a destination.
  eng::Routine shrink(eng::Ref<eng::SphereCollider> sphere);
};
