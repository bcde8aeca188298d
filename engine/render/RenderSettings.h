#pragma once
// Ambient light, sky colours and fog of a scene or of one part of it (a level's layout). The renderer
// uses the one enabled last, so switching on a layout that carries its own settings changes the time
// of day, and switching it off again returns to the scene's.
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
  /// Distance fog on lit and unlit surfaces seen by perspective cameras (orthographic ones, such
  /// as a map's, never fog): clear up to fogStart metres from the eye, fogColor from fogEnd on.
  bool fog = false;
  Color fogColor{0.70f, 0.72f, 0.74f, 1};
  float fogStart = 20;
  float fogEnd = 120;
  /// The most fog a surface gets however far it is (0 to 1), so distant shapes still show.
  float fogMaxOpacity = 1;

  void fields(FieldVisitor& v) override;
  void onEnabled() override;
  void onDisabled() override;
  ~RenderSettings() override;

  /// The settings enabled last on an active object, or the defaults.
  static const RenderSettings& current();
};

}  // namespace eng
