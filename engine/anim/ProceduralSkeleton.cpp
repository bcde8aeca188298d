/*
 * Picks the skeleton description that kind names and passes it with the four colours to
 * SkeletonBuilder, both on loading and on waking.
 */
#include "engine/anim/ProceduralSkeleton.h"

#include <fmt/format.h>

#include "engine/anim/SkeletonBuilder.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void ProceduralSkeleton::fields(FieldVisitor& v) {
  v("kind", kind);
  v("skin", skin);
  v("top", top);
  v("bottom", bottom);
  v("feet", feet);
}

void ProceduralSkeleton::onLoaded() { build(); }
void ProceduralSkeleton::onWake() { build(); }

const SkeletonDesc* ProceduralSkeleton::desc() const {
  // The match is exact: "humanoid" in lower case gives nullptr, and build() then logs a warning
  // and adds no bones.
  if (kind == "Humanoid") return &SkeletonDesc::humanoid();
  if (kind == "Quadruped") return &SkeletonDesc::quadruped();
  return nullptr;
}

void ProceduralSkeleton::build() {
  const SkeletonDesc* d = desc();
  if (!d) {
    log::warnOnce(fmt::format("\"{}\": unknown skeleton kind \"{}\" (Humanoid or Quadruped)", object().name, kind));
    return;
  }
  SkeletonBuilder::build(object(), *d, SkeletonStyle{skin, top, bottom, feet});
}

}  // namespace eng
