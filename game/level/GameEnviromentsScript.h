#pragma once
// On each environment root: its level layouts are the children of LevelsParent, in level order.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class GameEnviromentsScript : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> LevelsParent;
  void fields(eng::FieldVisitor& v) override { v("LevelsParent", LevelsParent); }
};

/// An empty marker on the objects that count zombies.
class ZombieCount : public eng::Behaviour {};
