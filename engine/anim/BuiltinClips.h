#pragma once
// The procedural clips built in code for the procedural skeletons (HumanoidSkeleton and
// QuadrupedSkeleton bone names). ClipLibrary adds them on first use.
#include <vector>

#include "engine/anim/Clip.h"

namespace eng {

/// Zombie and soldier clips: idles, walks, runs, turns, attack, hits 1-3, deaths 1-3, vault,
/// biting loop, rifle aim, fire and reload.
std::vector<Clip> buildHumanoidClips();
/// Dog clips: idle, walk, run, bite, hit, death.
std::vector<Clip> buildQuadrupedClips();

}  // namespace eng
