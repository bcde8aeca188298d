#pragma once
// A seeded source of random numbers (xoshiro256**). Integer ranges exclude the second bound when
// it is the larger one and include it when it is the smaller one; float ranges include both ends.
#include <cstdint>

#include "engine/core/Types.h"

namespace eng {

class Random {
 public:
  /// Seeded from one draw of the engine source, so one run seed fixes every source.
  Random();
  explicit Random(std::uint64_t seed);

  /// Restarts the sequence of `seed`.
  void seed(std::uint64_t seed);
  /// The seed the current sequence started from.
  std::uint64_t seedValue() const { return seed_; }

  /// a < b: uniform in [a, b); a == b: a; a > b: uniform in (b, a].
  int range(int a, int b);
  /// Uniform between a and b, both ends included, in either order.
  float range(float a, float b);
  /// Uniform in [0, 1], both ends included.
  float value();
  /// Uniform point inside (or on) the unit sphere.
  Vec3 insideUnitSphere();
  /// Uniform point inside (or on) the unit circle.
  Vec2 insideUnitCircle();
  /// Uniform direction of length 1.
  Vec3 onUnitSphere();
  /// The next raw 64 bits.
  std::uint64_t next();

 private:
  /// Uniform in [0, span) without modulo bias; span > 0.
  std::uint64_t below(std::uint64_t span);
  /// Uniform in [-1, 1].
  float signedValue() { return value() * 2.0f - 1.0f; }

  std::uint64_t s_[4]{};
  std::uint64_t seed_ = 0;
};

/// The engine's process-wide source (reseed it with rng().seed(s) for a reproducible run).
Random& rng();

}  // namespace eng
