// Scene files: any text either loads or fails with a message, and the scene can be cleared after.
#include "FuzzSupport.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  static eng::TestWorld world;
  eng::loadSceneText(world.scene(), fuzz::text(data, size), "fuzz.json");
  world.scene().clearForLoad();
  return 0;
}
