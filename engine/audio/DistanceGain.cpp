/*
 * Multiplies an inverse-distance falloff by a linear fade that reaches zero at the maximum
 * distance.
 */
#include "engine/audio/DistanceGain.h"

#include <algorithm>

namespace eng {

float distanceGain(float distance, float minDistance, float maxDistance) {
  minDistance = std::max(minDistance, 0.001f);
  if (maxDistance <= minDistance) return distance <= minDistance ? 1.0f : 0.0f;
  if (distance <= minDistance) return 1;
  if (distance >= maxDistance) return 0;
  const float inverse = minDistance / distance;
  // With limits 1 and 500, distance 10 gives 0.1 * 490/499, about 0.098.
  const float taper = (maxDistance - distance) / (maxDistance - minDistance);
  return inverse * taper;
}

}  // namespace eng
