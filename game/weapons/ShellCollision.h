#pragma once
// A spent shell casing taken from a pool: it rides at the weapon's ejection port for a moment,
// then drops with its ejection kick, clinks when it lands and goes back to its pool.
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class ShellCollision : public eng::Behaviour {
 public:
  /// The clink of a landing (none: silent).
  eng::AssetRef<eng::AudioClip> bounceSound;
  /// Slowest contact that still clinks (m/s).
  float minBounceSpeed = 0.5f;
  /// Seconds from the drop to the return to the pool.
  float lifetime = 3;
  /// World velocity given when it drops (m/s); the ejecting weapon sets it.
  eng::Vec3 ejectVelocity{0};

  /// Seconds it rides at the ejection port before it falls.
  static constexpr double kReleaseDelay = 0.2;

  void fields(eng::FieldVisitor& v) override;
  void onEnabled() override;
  void onDisabled() override;
  void onCollisionEnter(const eng::Collision& c) override;
  /// A continuous push of 1 N along the shell's right; `point` is not used.
  void ApplyForce(eng::Vec3 point);

 private:
  eng::Routine release();
  void returnToPool();
};
