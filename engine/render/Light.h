#pragma once
// A light. A directional one (the sun, the moon) shines along its object's forward axis; the
// renderer uses the one enabled last (a level's layout may bring its own sun), and it may cast the
// frame's one shadow map. Point lights
// (lamps) and spot lights (car lights, a flashlight along the forward axis) light what lies within
// their range, without shadows; the renderer keeps a budget of them per frame and per surface.
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

namespace eng {

/// Shadows a light asks for (the quality settings may lower them).
enum class LightShadows { None, Hard, Soft };

/// What kind of light it is.
enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
  static std::vector<std::string_view> names() { return {"Directional", "Point", "Spot"}; }
};

template <>
struct EnumNames<LightShadows> {
  static std::vector<std::string_view> names() { return {"None", "Hard", "Soft"}; }
};

class Light : public Component {
 public:
  /// Written "kind" in scene files ("type" names the component there).
  LightType type = LightType::Directional;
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
  /// Point and spot lights: metres at which the light has faded to nothing.
  float range = 10;
  /// Spot lights: full width of the cone in degrees; the edge softens over its outer fifth.
  float spotAngle = 40;

  void fields(FieldVisitor& v) override;
  /// Refuses what cannot be lit (a non-finite colour, range or angle): reported, and the light
  /// stays dark.
  void onLoaded() override;
  void onEnabled() override;
  void onDisabled() override;
  ~Light() override;

  /// Direction the light travels (its forward axis).
  Vec3 direction() const;
  /// True for point and spot lights.
  bool isLocal() const { return type != LightType::Directional; }
  /// The light can be drawn: finite colour, intensity, range and angle.
  bool usable() const;
  /// The directional light enabled last on an active object, or nullptr.
  static Light* main();
  /// Every enabled light on an active object (of any type), in the order they were enabled.
  static const std::vector<Light*>& enabled();
};

}  // namespace eng
