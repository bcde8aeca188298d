#pragma once
// How loud a positional sound is at a distance: full volume up to `minDistance`, then falling
// with the inverse of the distance and tapering to silence at `maxDistance`, so a sound carries
// exactly as far as its maximum distance says.

namespace eng {

/// Gain 0..1 at `distance` metres.
float distanceGain(float distance, float minDistance, float maxDistance);

}  // namespace eng
