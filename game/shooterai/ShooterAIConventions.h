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

/// Where to aim at `target`: the centre of its own solid collider, else its position. Characters
/// stand on their pivot, so aiming at the position would aim at their feet.
eng::Vec3 bodyCentre(const eng::SceneObject& target);

}  // namespace shooterai
