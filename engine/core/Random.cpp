/*
 * Generates random numbers from four 64-bit state words that are expanded from a single seed.
 * Integers, floats and points all draw through next(), so a sequence repeats only if the same
 * calls come in the same order. A default-constructed Random takes its seed from the shared
 * source, which moves that source on by one draw.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr std::uint64_t kEngineSeed = 0x5EED'2ED1'1E00'0001ULL;

std::uint64_t splitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random() : Random(rng().next()) {}

Random::Random(std::uint64_t s) { seed(s); }

// The four words come from successive splitMix steps, so they differ even for seed 0; an all-zero
// state would make next() return 0 forever.
void Random::seed(std::uint64_t s) {
  seed_ = s;
  std::uint64_t x = s;
  for (auto& word : s_) word = splitMix(x);
}

std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

// With span 10, limit is the largest multiple of 10 that fits, and draws from there up are thrown
// away. A span of 0 would divide by zero, which is why range() returns early for equal bounds.
std::uint64_t Random::below(std::uint64_t span) {
  // Rejection of the short last bucket keeps every value equally likely.
  const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % span);
  std::uint64_t x;
  do x = next();
  while (x >= limit);
  return x % span;
}

int Random::range(int a, int b) {
  if (a == b) return a;
  // Widened to 64 bits because hi - lo can exceed an int, as with INT_MIN and INT_MAX.
  const std::int64_t lo = std::min(a, b);
  const std::int64_t hi = std::max(a, b);
  const auto span = static_cast<std::uint64_t>(hi - lo);
  // For range(5, 2), lo is 2 and span is 3, so offsets 0 to 2 give 3 to 5.
  const auto offset = static_cast<std::int64_t>(below(span));
  // a < b draws [a, b); a > b draws (b, a].
  return static_cast<int>(a < b ? lo + offset : lo + 1 + offset);
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps, so 0 and 1 are both reachable.
  constexpr float kSteps = 16777215.0f;
  return static_cast<float>(next() >> 40) / kSteps;
}

float Random::range(float a, float b) {
  const float u = value();
  // Returns b itself, since a + (b - a) may round to a neighbouring float.
  if (u >= 1.0f) return b;
  const float r = a + (b - a) * u;
  return std::clamp(r, std::min(a, b), std::max(a, b));
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    const Vec3 p{signedValue(), signedValue(), signedValue()};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    const Vec2 p{signedValue(), signedValue()};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::onUnitSphere() {
  for (;;) {
    const Vec3 p = insideUnitSphere();
    const float len2 = glm::dot(p, p);
    // Points closer than 0.001 to the centre are redrawn, as they have no reliable direction to
    // scale up.
    if (len2 > 1e-6f) return p / std::sqrt(len2);
  }
}

Random& rng() {
  // Must be built with an explicit seed: the default constructor calls rng() and would re-enter
  // this initialisation.
  static Random source(kEngineSeed);
  return source;
}

}  // namespace eng
