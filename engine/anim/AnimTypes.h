#pragma once
// Registration of the animation module's component types (Animator, ClipPlayer, PathMover,
// ProceduralSkeleton) for scene files and cloning.

namespace eng {

/// Registers the module's component types (idempotent; also done when the library loads).
void registerAnimTypes();

}  // namespace eng
