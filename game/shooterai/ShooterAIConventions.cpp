#include "shooterai/ShooterAIConventions.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace shooterai {

eng::Vec3 bodyCentre(const eng::SceneObject& target) {
  for (const eng::Collider* c : target.getComponents<eng::Collider>())
    if (!c->isTrigger() && c->enabled()) return c->bounds().center;
  return target.transform().position();
}

}  // namespace shooterai
