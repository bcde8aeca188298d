#pragma once
// The look and motion of one particle effect; presets give the game's stock effects by name.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"

namespace eng {

enum class ParticleBlend { Alpha, Additive };
/// Local: particles move with the effect's object (a muzzle flash on a moving gun).
enum class ParticleSpace { World, Local };

template <>
struct EnumNames<ParticleBlend> {
  static std::vector<std::string_view> names() { return {"Alpha", "Additive"}; }
};
template <>
struct EnumNames<ParticleSpace> {
  static std::vector<std::string_view> names() { return {"World", "Local"}; }
};

struct ParticleSettings {
  /// Seconds of emission per cycle.
  float duration = 1;
  /// Starts a new cycle when one ends, until stopped.
  bool loop = false;
  /// Particles emitted at the start of each cycle.
  int burst = 10;
  /// Particles per second during the cycle.
  float rate = 0;
  /// Seconds a particle lives (random in [min, max]).
  float lifetimeMin = 0.5f, lifetimeMax = 1;
  /// Start speed in m/s (random in [min, max]) inside a cone around the object's forward axis.
  float speedMin = 1, speedMax = 2;
  /// Half-angle of the cone in degrees (180 = every direction).
  float spreadAngle = 30;
  /// Quad size in metres at birth and at death.
  float startSize = 0.2f, endSize = 0.4f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  /// Multiplier on gravity (9.81 m/s^2 down).
  float gravity = 0;
  /// Fraction of speed lost per second.
  float drag = 0;
  /// Most particles alive at once.
  int maxParticles = 64;
  ParticleBlend blend = ParticleBlend::Alpha;
  ParticleSpace space = ParticleSpace::World;

  void fields(FieldVisitor& v);

  /// Stock effects by name (case ignored): "MuzzleFlash", "Impact", "Blood", "Explosion", "Smoke".
  static std::optional<ParticleSettings> preset(std::string_view name);
};

}  // namespace eng
