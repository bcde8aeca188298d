#pragma once
// The sun: a directional light shining along its object's forward axis. The renderer uses the
// first enabled one; it may cast the frame's one shadow map.
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

namespace eng {

/// Shadows a light asks for (the quality settings may lower them).
enum class LightShadows { None, Hard, Soft };

template <>
struct EnumNames<LightShadows> {
  static std::vector<std::string_view> names() { return {"None", "Hard", "Soft"}; }
};

class Light : public Component {
 public:
  Color color = Color::white();
  /// Multiplier on colour.
  float intensity = 1;
  LightShadows shadows = LightShadows::Soft;
  /// 0 no darkening in shadow, 1 only ambient light in shadow.
  float shadowStrength = 0.8f;
  /// Metres around the main camera covered by the shadow map.
  float shadowDistance = 40;
  /// Depth offset against shadow acne, in metres.
  float shadowBias = 0.05f;

  void fields(FieldVisitor& v) override;
  void onEnabled() override;
  void onDisabled() override;
  ~Light() override;

  /// Direction the light travels (its forward axis).
  Vec3 direction() const;
  /// The first enabled light on an active object, or nullptr.
  static Light* main();
};

}  // namespace eng
