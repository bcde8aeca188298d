#pragma once
// Numbers the zombie's behaviour objects share: the layers set by number, the locomotion blend
// rate, and small helpers for the agent and the layer-mask fields.
#include <string_view>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Ref.h"

namespace eng {
class Scene;
class SceneObject;
}

namespace zombies {

/// Patrol points, "Last Known Position" markers and spent noise spheres.
inline constexpr int kDestinationLayer = 11;
/// The zombie's "Sensor Trigger" sphere.
inline constexpr int kSensorLayer = 12;
/// Rate of the locomotion blend towards a patrol, chase, attack or hit-freeze target.
inline constexpr float kLocomotionBlendRate = 5;
/// Seconds a noise sphere is a noise before it becomes a "Destination" sphere.
inline constexpr float kNoiseLifetime = 0.3f;

/// The agent, or nullptr once it was removed (also during the frame of its removal).
inline eng::NavMeshAgent* liveAgent(const eng::Ref<eng::NavMeshAgent>& agent) {
  eng::NavMeshAgent* a = agent.get();
  return a && !a->destroyRequested() ? a : nullptr;
}

/// The object of the main camera, else the first active object tagged "MainCamera".
eng::SceneObject* mainCameraObject(const eng::Scene& scene);

/// Signed heading from `from` to `to` in degrees: the unsigned angle (0 to 180) with the sign of
/// dot(cross(from, to), up), a sign of 0 counting as +1; 0 when `to` is the zero vector.
float signedHeading(eng::Vec3 from, eng::Vec3 to, eng::Vec3 up);

/// Number of a layer of the project settings by name; Default (0) with one warning when unknown.
int layerNamed(std::string_view name);

}  // namespace zombies
