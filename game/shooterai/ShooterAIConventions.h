#pragma once
// What soldiers and turrets share: where on a target they aim, and the layers they set by number.
#include "engine/core/Types.h"

namespace eng {
class SceneObject;
}

namespace shooterai {

/// The soldier's "Last Known Position" marker.
inline constexpr int kDestinationLayer = 11;
/// Rate of the locomotion blend towards a patrol, chase, attack or hit-freeze target.
inline constexpr float kLocomotionBlendRate = 5;

/// How a scan sees a candidate from `origin` facing `forward`.
enum class Sighting { OutOfView, Hidden, InView };
/// Outside the cone of full angle `angle` degrees, behind something on `obstacleMask` (a ray as
/// long as the distance to `target`'s position), or in plain view.
Sighting sight(eng::Vec3 origin, eng::Vec3 forward, const eng::SceneObject& target, float angle, eng::LayerMask obstacleMask);

/// Horizontal unit vector at `angle` degrees plus `yaw` degrees, for drawing a view cone's edges.
eng::Vec3 coneEdge(float angle, float yaw);

/// Where to aim at `target`: the centre of its own solid collider, else its position. Characters
/// stand on their pivot, so aiming at the position would aim at their feet.
eng::Vec3 bodyCentre(const eng::SceneObject& target);

}  // namespace shooterai
