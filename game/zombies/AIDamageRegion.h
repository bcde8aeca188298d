#pragma once
// A hazard volume: every zombie standing in it takes `DamagePerSecond` about once a second. The
// timer is shared, so zombies inside together share the strikes.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class AIDamageRegion : public eng::Behaviour {
 public:
  int DamagePerSecond = 2;
  float _timer = 1;

  /// Seconds between strikes.
  static constexpr float kStrikeInterval = 1;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onTriggerStay(eng::Collider& other) override;
};
