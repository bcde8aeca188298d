/*
 * Small lookups for the zombie code, each with a fallback: the camera object of a scene, a signed
 * turning angle and a layer number.
 */
#include "zombies/ZombieConventions.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "level/GameControllerScript.h"

namespace zombies {

eng::SceneObject* mainCameraObject(const eng::Scene& scene) {
  // A main camera of another scene, or one about to be destroyed, does not count.
  if (eng::Camera* cam = eng::Camera::main())
    if (&cam->scene() == &scene && !cam->object().destroyRequested()) return &cam->object();
  return scene.findWithTag("MainCamera");
}

float signedHeading(eng::Vec3 from, eng::Vec3 to, eng::Vec3 up) {
  if (to == eng::Vec3(0)) return 0;
  const float unsignedAngle = eng::mathx::angle(from, to);
  // With forward (0, 0, 1) and up (0, 1, 0), a target direction of (1, 0, 0) gives +90 and (-1, 0,
  // 0) gives -90.
  const float side = glm::dot(glm::cross(from, to), up);
  return side < 0 ? -unsignedAngle : unsignedAngle;
}

int layerNamed(std::string_view name) {
  const int layer = eng::project().layer(name);
  if (layer >= 0) return layer;
  eng::log::warnOnce("The project settings name no layer \"" + std::string(name) + "\"");
  return 0;
}

}  // namespace zombies
