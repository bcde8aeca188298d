// Template files: a bad one is refused with a message, a good one becomes a template.
#include <string>

#include "FuzzSupport.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  eng::Scene scene;
  std::string error;
  eng::loadTemplateFile(scene, fuzz::scratchFile(data, size, ".json"), &error);
  return 0;
}
