#pragma once
// A soldier's state manager (stand-in: the health the weapons reach through it).
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "shooterai/ShooterAIAttackBehaviour.h"
#include "shooterai/ShooterAIHealth.h"

class ShooterAIStateManager : public eng::Behaviour {
 public:
  ShooterAIHealth Health;
  ShooterAIAttackBehaviour AttackBehaviour;

  void fields(eng::FieldVisitor& v) override { v("Health", Health); }
};
