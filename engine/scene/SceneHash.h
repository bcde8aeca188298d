#pragma once
// A fingerprint of the world: every object's name, active flag and world pose, in hierarchy order.
// Two runs with the same seed and inputs give the same value; replays print it to prove it.
#include <cstdint>

namespace eng {

class Scene;
class SceneObject;

/// 64-bit FNV-1a over the scene's objects (positions rounded to 1e-4 units).
std::uint64_t sceneHash(const Scene& scene);
/// The same fingerprint over one object and everything under it (inactive ones included), to
/// tell which part of the world two runs disagree on.
std::uint64_t objectTreeHash(const SceneObject& root);

}  // namespace eng
