/*
 * Clones a soldier template while it is inactive, lets the caller adjust the component, and then
 * activates the object, so that the adjusted values are in place when the soldier wakes. A
 * template name the scene does not know throws an exception that carries the name.
 */
#include "SoldierFixture.h"

#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"

namespace zombietest {

ShooterAIStateManager& SoldierWorld::soldier(const char* templateName, eng::Vec3 at, float yaw,
                                             const std::function<void(ShooterAIStateManager&)>& setUp) {
  eng::SceneObject* t = world.scene().templateObject(templateName);
  if (!t) throw std::runtime_error(std::string("no template ") + templateName);
  eng::CloneOptions opts;
  opts.position = at;
  opts.rotation = eng::mathx::euler(0, yaw, 0);
  opts.inactive = true;
  eng::SceneObject& o = world.scene().clone(*t, opts);
  auto* s = o.getComponent<ShooterAIStateManager>();
  if (setUp) setUp(*s);
  o.setActive(true);
  return *s;
}

VantorFPSController& SoldierWorld::sturdyPlayer(eng::Vec3 at, int health) {
  VantorFPSController& p = player(at);
  // Both fields are set, so neither keeps the value the player was created with.
  p.Health.Health = p.Health.currentHealth = health;
  return p;
}

}  // namespace zombietest
