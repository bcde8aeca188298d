#pragma once
// How one kind of off-mesh link is crossed: the animation parameter that plays its animation,
// the height offset over the crossing and its length.
#include <string>

#include "engine/core/Curve.h"
#include "engine/data/Fields.h"

struct OffmeshLinksAreas {
  std::string AnimatorBool = "Vault";
  /// Height offset in world units over normalized crossing time 0..1.
  eng::Curve offmeshCurve;
  /// Seconds.
  float TransitDuration = 1.5f;

  void fields(eng::FieldVisitor& v) {
    v("AnimatorBool", AnimatorBool);
    v("offmeshCurve", offmeshCurve);
    v("TransitDuration", TransitDuration);
  }
};
