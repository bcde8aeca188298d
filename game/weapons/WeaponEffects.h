#pragma once
// Copies of effect templates (muzzle flashes, impacts). Templates are usually kept inactive in
// the scene or a template file, so each copy is switched on once it is in place.
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace weapons {

/// A shown copy of `effect` placed as `opts` says.
eng::SceneObject& spawnEffect(const eng::SceneObject& effect, const eng::CloneOptions& opts);

}  // namespace weapons
