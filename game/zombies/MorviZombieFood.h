#pragma once
// Food for zombies (a corpse, say): claimed by one hungry zombie at a time, eaten when touched.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "zombies/FoodAvailability.h"

class MorviZombieStateManager;

class MorviZombieFood : public eng::Behaviour {
 public:
  FoodAvailability _availability = FoodAvailability::Available;
  eng::Ref<MorviZombieStateManager> _Zombie;

  void fields(eng::FieldVisitor& v) override;
  void onTriggerEnter(eng::Collider& other) override;
  void ToggleFoodAvailability(FoodAvailability a);
};
