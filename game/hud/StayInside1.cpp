/*
 * Follows the parent in onFrame, then limits the distance in onAfterFrame, so the limit applies to
 * the position just set.
 */
#include "hud/StayInside1.h"

#include <glm/geometric.hpp>

#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "hud/gc_Minimap.h"

ENG_COMPONENT(StayInside1);

void StayInside1::fields(eng::FieldVisitor& v) {
  v("MinimapCam", MinimapCam);
  v("MinimapSize", MinimapSize);
}

void StayInside1::onFirstFrame() {
  // A camera assigned in the fields wins; next comes the minimap's own, then a search by object
  // name.
  if (MinimapCam) return;
  if (gc_Minimap* map = gc_Minimap::Instance.get(); map && map->minimapCamera) MinimapCam.reset(&map->minimapCamera->transform());
  else if (eng::SceneObject* camera = scene().find("MinimapCamera")) MinimapCam.reset(&camera->transform());
}

void StayInside1::onFrame() {
  eng::Transform* parent = transform().parent();
  if (!parent) return;
  const eng::Vec3 p = parent->position();
  // Only x and z follow the parent; the icon keeps its own height.
  TempV3 = {p.x, transform().position().y, p.z};
  transform().setPosition(TempV3);
}

void StayInside1::onAfterFrame() {
  eng::Transform* cam = MinimapCam.get();
  if (!cam) return;
  eng::Vec3 c = cam->localPosition();
  c.y -= kCameraDrop;
  const eng::Vec3 p = transform().position();
  const float d = glm::distance(p, c);
  // At distance 25 with a size of 10 the offset is scaled by 0.4, leaving it 10 long.
  if (d > MinimapSize) transform().setPosition(c + (p - c) * (MinimapSize / d));
}
