// Misuse of the engine is caught where it happens: a debug or sanitizer build stops with the
// broken rule, a release build logs it once and goes on safely.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "tests/support/ExpectCaught.h"

namespace {

// Does whatever the test asks, in the moment the test names.
struct Misuser : eng::Behaviour {
  static inline std::function<void(Misuser&)> onWakeDo, onFrameDo;
  void onWake() override {
    if (onWakeDo) onWakeDo(*this);
  }
  void onFrame() override {
    if (onFrameDo) onFrameDo(*this);
  }
};

using testsupport::expectCaught;

}  // namespace

ENG_COMPONENT(Misuser);

TEST(EngineChecks, DestroyingAnObjectImmediatelyDuringTheFrameIsCaughtAndDeferred) {
  eng::TestWorld world;
  eng::SceneObject& victim = world.scene().create("Victim");
  const std::weak_ptr<int> life = victim.lifeToken();
  world.scene().create("Misuser").addComponent<Misuser>();
  Misuser::onFrameDo = [&](Misuser& m) {
    if (!life.expired()) m.scene().destroyImmediate(victim);
  };
  expectCaught([&] { world.step(); }, "destroyImmediate() while the scene dispatches its moments");
  Misuser::onFrameDo = nullptr;
  if (eng::check::stops()) return;  // the misuse stopped a child process
  EXPECT_TRUE(life.expired()) << "a release build still destroys it, at the end of the frame";
}

TEST(EngineChecks, ClearingTheSceneDuringItsLoadIsCaughtAndRefused) {
  eng::TestWorld world;
  Misuser::onWakeDo = [](Misuser& m) { m.scene().clearForLoad(); };
  expectCaught(
      [&] {
        const eng::LoadResult r = eng::loadSceneText(world.scene(), R"({"objects": [
          {"name": "Early"},
          {"name": "Clearer", "components": [{"type": "Misuser"}]},
          {"name": "Late"}]})",
                                                     "Clearing.json");
        EXPECT_TRUE(r.ok) << r.error;
      },
      "clearForLoad() while the scene is being loaded");
  Misuser::onWakeDo = nullptr;
  if (eng::check::stops()) return;  // the misuse stopped a child process; this one never loaded
  EXPECT_TRUE(world.scene().find("Early")) << "the load in progress keeps what it built";
  EXPECT_TRUE(world.scene().find("Late"));
}
