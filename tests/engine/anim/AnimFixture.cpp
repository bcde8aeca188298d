/*
 * Builds the small animated world that the animation tests share. The constructor empties the
 * trace, adds the clips and installs the animation system; a test then calls `rig` to get an
 * animator running its controller text.
 */
#include "AnimFixture.h"

#include "engine/scene/Scene.h"

namespace animtest {

// Built on first use and shared by the whole program, hence the clearing before and after each
// world.
std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}

ENG_STATE_BEHAVIOUR(Recorder);

void addTestClips() {
  auto& lib = eng::ClipLibrary::get();
  lib.add(eng::ClipBuilder("T One", 1.0f, false).build());
  lib.add(eng::ClipBuilder("T Loop", 1.0f, true).build());
  lib.add(eng::ClipBuilder("T Walk", 1.0f, true).velocity({0, 0, 1.5f}).swing("Bone", {0, 0, 0}, {30, 0, 0}).build());
  lib.add(eng::ClipBuilder("T Turn", 1.0f, true).turn(90).build());
  lib.add(eng::ClipBuilder("T Lunge", 0.5f, false).velocity({0, 0, 2}).build());
}

AnimWorld::AnimWorld() {
  trace().clear();
  addTestClips();
  world.engine().addSystem<eng::AnimationSystem>(&world.scene());
}

AnimWorld::~AnimWorld() { trace().clear(); }

std::shared_ptr<eng::AnimatorController> AnimWorld::controller(const std::string& json) {
  std::string error;
  // A failed parse marks the test as failed with the parser's message, and the null result is
  // still returned.
  auto c = eng::AnimatorController::parse(json, "test.json", error);
  EXPECT_TRUE(c) << error;
  return c;
}

eng::Animator& AnimWorld::rig(const std::string& json) {
  auto& root = world.scene().create("Rig");
  // Named to match the track that "T Walk" swings.
  world.scene().create("Bone", &root.transform());
  auto& a = root.addComponent<eng::Animator>();
  a.setController(controller(json));
  return a;
}

}  // namespace animtest
