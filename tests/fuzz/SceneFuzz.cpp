// Scene files: any text either loads or fails with a message, and the scene can be cleared after.
#include "FuzzSupport.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  // Kept for the whole process and never destroyed: at exit the UI's process-wide lists may go
  // before a static world would, and its canvases would then unregister from freed memory.
  static eng::TestWorld& world = *new eng::TestWorld;
  eng::loadSceneText(world.scene(), fuzz::text(data, size), "fuzz.json");
  world.scene().clearForLoad();
  return 0;
}
