#pragma once
// A living zombie growls now and then from where it stands, so the player hears one that is out of
// sight, behind a wall or behind them. The growls play on the zombie's positional sound source; a
// dead zombie is quiet.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class ZombieGrowl : public eng::Behaviour {
 public:
  /// Clips to pick from, uniformly.
  std::vector<eng::AssetRef<eng::AudioClip>> growls;
  /// Seconds between two growls, drawn between these.
  float minInterval = 4;
  float maxInterval = 9;
  /// Volume of a growl on the source (0..1).
  float volume = 0.8f;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFrame() override;
  /// Plays one growl now (nothing for a dead zombie or an empty list).
  void Growl();
  /// Seconds until the next growl.
  float untilNext() const { return untilNext_; }

 private:
  void drawInterval();
  // Its own sequence, seeded on waking without a draw from the engine's source, so growls never
  // shift the game's random draws.
  eng::Random random_{0};
  float untilNext_ = 0;
};
