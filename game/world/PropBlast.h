#pragma once
// The blast of a prop that goes up when it breaks (a fuel drum): placed on the prop's destruction
// effect, it deals one blast hit to everything within its radius as the effect wakes, so nearby
// zombies are hurt and nearby props break with it.
#include "engine/data/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Behaviour.h"

class PropBlast : public eng::Behaviour {
 public:
  /// Damage points dealt to each thing in reach.
  int damage = 60;
  /// Reach of the blast (m).
  float radius = 4;
  /// Layers the blast reaches (bit n = layer n; default: all but the one rays ignore).
  eng::LayerMask hitMask = eng::physics::kDefaultRaycastLayers;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
};
