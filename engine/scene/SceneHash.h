#pragma once
// A fingerprint of the world: every object's name, active flag and world pose, in hierarchy order.
// Two runs with the same seed and inputs give the same value; replays print it to prove it.
#include <cstdint>

namespace eng {

class Scene;

/// 64-bit FNV-1a over the scene's objects (positions rounded to 1e-4 units).
std::uint64_t sceneHash(const Scene& scene);

}  // namespace eng
