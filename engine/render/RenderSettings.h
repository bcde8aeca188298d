#pragma once
// Per-scene ambient light and sky colours. The renderer uses the first enabled one, else defaults.
#include "engine/core/Types.h"
#include "engine/scene/Component.h"

namespace eng {

class RenderSettings : public Component {
 public:
  /// Ambient light from above and from below (blended by the surface's facing).
  Color ambientSkyColor{0.55f, 0.60f, 0.70f, 1};
  Color ambientGroundColor{0.30f, 0.27f, 0.25f, 1};
  float ambientIntensity = 1;
  /// Sky gradient drawn by cameras that clear to the sky.
  Color skyTopColor{0.25f, 0.45f, 0.80f, 1};
  Color skyHorizonColor{0.75f, 0.82f, 0.90f, 1};
  Color skyGroundColor{0.35f, 0.33f, 0.30f, 1};

  void fields(FieldVisitor& v) override;
  void onEnabled() override;
  void onDisabled() override;
  ~RenderSettings() override;

  /// The first enabled settings on an active object, or the defaults.
  static const RenderSettings& current();
};

}  // namespace eng
