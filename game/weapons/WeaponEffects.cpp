/*
 * Clones a template into the scene, activates the copy and returns it by reference.
 */
#include "weapons/WeaponEffects.h"

namespace weapons {

eng::SceneObject& spawnEffect(const eng::SceneObject& effect, const eng::CloneOptions& opts) {
  eng::SceneObject& copy = eng::scene().clone(effect, opts);
  copy.setActive(true);
  return copy;
}

}  // namespace weapons
