#pragma once
// The push a shot gives to loose rigid bodies it hits.
#include "engine/data/Fields.h"

struct AddForceToRigidbodies {
  bool applyForce = true;
  /// Newtons along the weapon camera's forward direction.
  float forceAmount = 10;

  void fields(eng::FieldVisitor& v) {
    v("applyForce", applyForce);
    v("forceAmount", forceAmount);
  }
};
