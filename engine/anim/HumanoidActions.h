#pragma once
// Humanoid one-shot and upper-body clips (attacks, hits, deaths, vault, eating, rifle handling).
#include <vector>

#include "engine/anim/Clip.h"

namespace eng {

/// Appends the action clips to `out`.
void addHumanoidActions(std::vector<Clip>& out);

}  // namespace eng
