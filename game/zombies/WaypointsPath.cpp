#include "zombies/WaypointsPath.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "zombies/ZombieConventions.h"

ENG_COMPONENT(WaypointsPath);

namespace {

void makeDestination(eng::SceneObject& point) {
  point.tag = "Destination";
  point.addComponent<eng::SphereCollider>().setTrigger(true);
  point.setLayer(zombies::kDestinationLayer);
  for (eng::Transform* child : point.transform().children()) makeDestination(child->object());
}

}  // namespace

void WaypointsPath::fields(eng::FieldVisitor& v) { v("waypoints", waypoints); }

void WaypointsPath::onWake() {
  object().setLayer(zombies::kDestinationLayer);
  makeDestination(object());
  // Only the points carry spheres. Switched off at once so no step sees it before it is gone.
  if (auto* own = object().getComponent<eng::Collider>()) {
    own->setEnabled(false);
    scene().destroy(*own);
  }
}
