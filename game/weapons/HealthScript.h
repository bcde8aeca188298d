#pragma once
// A plain hit-point counter with hit and death event lists (zombie dogs, scene props).
#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class HealthScript : public eng::Behaviour {
 public:
  eng::EventList OnGetHitEvents;
  eng::EventList OnDeathEvents;
  /// A main player's object is only ever told of hits here, never of its death.
  bool isMainPlayer = false;
  int Health = 100;

  void fields(eng::FieldVisitor& v) override;
  /// Says so once when it wakes with nothing left to lose (its first hit runs the death events).
  void onWake() override;
  /// Takes x points; below 1 (and not the main player) the death events run, else the hit events.
  void DecreaseHealth(int x);
};
