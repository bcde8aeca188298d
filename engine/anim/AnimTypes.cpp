/*
 * Enters the module's four component types in the type registry under their string names, together
 * with the two PathMover operations that can be called by name.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/PathMover.h"
#include "engine/anim/ProceduralSkeleton.h"
#include "engine/data/TypeRegistry.h"

namespace eng {

ENG_COMPONENT(Animator);
ENG_COMPONENT(ClipPlayer);
ENG_COMPONENT(PathMover);
ENG_OPERATION(PathMover, stopMoving);
ENG_OPERATION(PathMover, startMoving);
ENG_COMPONENT(ProceduralSkeleton);

void registerAnimTypes() {
  TypeRegistry& r = TypeRegistry::get();
  r.add<Animator>("Animator");
  r.add<ClipPlayer>("ClipPlayer");
  r.add<PathMover>("PathMover");
  // The type is referred to by the same string it was added under.
  r.addOperation("PathMover", "stopMoving", &PathMover::stopMoving);
  r.addOperation("PathMover", "startMoving", &PathMover::startMoving);
  r.add<ProceduralSkeleton>("ProceduralSkeleton");
}

}  // namespace eng
