// Scene changes: after the frame, by name and position, in the background with held-back
// activation, and the failures that must leave the running scene alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/data/ProjectSettings.h"
#include "engine/runtime/System.h"
#include "engine/services/SceneManager.h"
#include "engine/testkit/TestWorld.h"

namespace {

using eng::SceneManager;

// Counts the engine's scene notifications.
class SceneWatcher : public eng::System {
 public:
  std::string_view systemName() const override { return "SceneWatcher"; }
  void sceneUnloading(eng::Scene&) override { ++unloading; }
  // The name is copied at the moment of the call, so the list shows which loads completed and in
  // what order.
  void sceneLoaded(eng::Scene& s) override { loaded.push_back(s.name()); }
  int unloading = 0;
  std::vector<std::string> loaded;
};

// Asks for a scene change in the middle of a frame and looks at the scene later in that frame.
class Requester : public eng::Behaviour {
 public:
  // Set by the test; an empty name means there is nothing to request.
  std::string scene;
  std::string seenAfterRequest;
  void onFrame() override {
    if (scene.empty()) return;
    SceneManager::get().loadScene(scene);
    // Clearing the name makes this a single request, even if the object lives on through more
    // frames.
    scene.clear();
    requested = true;
  }
  void onAfterFrame() override {
    // Guarded by requested, so a later frame cannot overwrite the name seen in the frame of the
    // request.
    if (requested) seenAfterRequest = SceneManager::get().activeSceneName();
    requested = false;
  }

 private:
  bool requested = false;
};

// Points the content folder at a throw-away one and sets the build list, both restored after.
class SceneFiles {
 public:
  SceneFiles() {
    // Copied into a string because setenv may invalidate the pointer from getenv. The optional
    // keeps "was not set" apart from "was set to nothing".
    if (const char* old = std::getenv("ZEDLINE_CONTENT")) previousContent_ = old;
    ::setenv("ZEDLINE_CONTENT", folder_.path().c_str(), 1);
    // write relies on this folder, since an ofstream does not create directories.
    std::filesystem::create_directories(folder_ / "scenes");
    // Saved here, so a test must change the build list only after this object exists; otherwise
    // the changed list is what gets restored.
    previousList_ = eng::project().buildList;
  }
  ~SceneFiles() {
    if (previousContent_) ::setenv("ZEDLINE_CONTENT", previousContent_->c_str(), 1);
    else ::unsetenv("ZEDLINE_CONTENT");
    eng::project().buildList = previousList_;
  }
  void write(const std::string& scene, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // load reads it. Writing a scene again replaces its old content.
    std::ofstream(folder_ / "scenes" / (scene + ".json"), std::ios::binary) << text;
  }
  /// A scene whose root objects carry these names.
  void writeObjects(const std::string& scene, const std::vector<std::string>& names) {
    std::string text = "{ \"objects\": [";
    // Names go in without escaping, so they must hold no quotes or backslashes. The names A and B
    // give { "objects": [{"name": "A"}, {"name": "B"}] }.
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + std::string("{\"name\": \"") + names[i] + "\"}";
    write(scene, text + "] }");
  }

 private:
  testing_support::TempFolder folder_;
  std::optional<std::string> previousContent_;
  std::vector<std::string> previousList_;
};

// Starts each test with "Loading" as the running scene, a build list of five and a watcher that
// has already seen one load.
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manager is shared by the whole process, so whatever an earlier test left in it has to go
    // first.
    SceneManager::get().reset();
    // Positions count from 0, so "MainMenu" is 2 and 5 is the first one past the end. "Missing" is
    // listed but gets no file, and "Broken" names a component type that does not exist.
    eng::project().buildList = {"Loading", "Dare Scene", "MainMenu", "Broken", "Missing"};
    files.writeObjects("Loading", {"Loading Screen"});
    files.writeObjects("Dare Scene", {"Services Starter"});
    files.writeObjects("MainMenu", {"Menu Canvas", "Menu Camera"});
    files.write("Broken", R"({ "objects": [ { "name": "X", "components": [ { "type": "NoSuchBehaviour" } ] } ] })");
    // Added before the first load, so the tests' expected lists begin with "Loading".
    watcher = &world.engine().addSystem<SceneWatcher>();
    const eng::LoadResult r = SceneManager::get().loadNow("Loading");
    ASSERT_TRUE(r.ok) << r.error;
  }
  void TearDown() override { SceneManager::get().reset(); }

  // find also takes a path, as in "Fader/Fader Child".
  bool has(const char* name) { return world.scene().find(name) != nullptr; }

  // The world first: it reads the project settings from the real content folder once per process.
  eng::TestWorld world;
  SceneFiles files;
  // Refers to the system added to world's engine, so it is good only while world lives.
  SceneWatcher* watcher = nullptr;
};

TEST_F(Scenes, ALoadRequestedInAFrameTakesEffectAfterThatFrame) {
  auto& keeper = world.scene().create("Keeper");
  // The object must outlive the change, because the test reads its Requester afterwards.
  world.scene().keepAcrossLoads(keeper);
  keeper.addComponent<Requester>().scene = "MainMenu";
  world.step();
  const Requester& r = *keeper.getComponent<Requester>();
  EXPECT_EQ(r.seenAfterRequest, "Loading") << "the rest of the frame still runs the old scene";
  EXPECT_EQ(SceneManager::get().activeSceneName(), "MainMenu");
  EXPECT_TRUE(has("Menu Canvas"));
  EXPECT_FALSE(has("Loading Screen"));
  EXPECT_EQ(watcher->unloading, 2);  // the start-up load and this one
  EXPECT_EQ(watcher->loaded, (std::vector<std::string>{"Loading", "MainMenu"}));
}

TEST_F(Scenes, LoadByBuildPosition) {
  SceneManager::get().loadScene(2);
  // loadScene only records the request; the scene changes in the next step.
  EXPECT_EQ(SceneManager::get().activeSceneName(), "Loading");
  world.step();
  EXPECT_EQ(SceneManager::get().activeSceneName(), "MainMenu");
  EXPECT_EQ(SceneManager::get().activeSceneBuildIndex(), 2);
  // This counts the build list, including the two entries that cannot be loaded, not the scenes
  // that are open.
  EXPECT_EQ(SceneManager::get().sceneCount(), 5);
}

TEST_F(Scenes, ALaterRequestInTheSameFrameWins) {
  SceneManager::get().loadScene("Dare Scene");
  SceneManager::get().loadScene("MainMenu");
  world.step();
  // "Dare Scene" is missing from the list: a second request replaces the first instead of queueing
  // behind it, unlike background loads.
  EXPECT_EQ(watcher->loaded, (std::vector<std::string>{"Loading", "MainMenu"}));
}

TEST_F(Scenes, ObjectsKeptAcrossLoadsSurviveAndTheRestGoes) {
  auto& fader = world.scene().create("Fader");
  // Only the parent is marked as kept, so the child must survive through its parent.
  world.scene().create("Fader Child", &fader.transform());
  world.scene().keepAcrossLoads(fader);
  SceneManager::get().loadScene("MainMenu");
  world.step();
  EXPECT_TRUE(has("Fader"));
  EXPECT_TRUE(has("Fader/Fader Child"));
  EXPECT_FALSE(has("Loading Screen"));
  EXPECT_TRUE(has("Menu Camera"));
}

// One row of the table: a request that must fail and a piece of the message it must log.
struct BadRequest {
  std::string name;
  std::function<void()> request;
  std::string logged;
};
void PrintTo(const BadRequest& c, std::ostream* os) { *os << c.name; }


// Scenes itself takes no parameter, so WithParamInterface adds one and the fixture's set-up is
// reused unchanged.
class RefusedLoads : public Scenes, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(RefusedLoads, LogAnErrorAndKeepTheRunningScene) {
  GetParam().request();
  // Several frames, so that a refused load gets the chance to do damage late.
  world.step(3);
  EXPECT_TRUE(has("Loading Screen"));
  EXPECT_EQ(SceneManager::get().activeSceneName(), "Loading");
  // The one entry is the start-up load from SetUp.
  EXPECT_EQ(watcher->loaded.size(), 1u) << "no load may start";
  EXPECT_TRUE(world.log().contains(GetParam().logged)) << GetParam().logged;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedLoads,
    ::testing::Values(BadRequest{"UnknownName", [] { SceneManager::get().loadScene("Main Menu"); },
                                 "'Main Menu' cannot be loaded: it is not in the build list"},
                      BadRequest{"NegativePosition", [] { SceneManager::get().loadScene(-1); },
                                 "build position -1 cannot be loaded"},
                      BadRequest{"PositionPastTheEnd", [] { SceneManager::get().loadScene(5); },
                                 "build position 5 cannot be loaded"},
                      BadRequest{"UnknownNameInTheBackground",
                                 [] {
                                   auto load = SceneManager::get().loadSceneAsync("Nowhere");
                                   // An unknown name fails inside the call, so the handle is
                                   // finished before any frame has run.
                                   EXPECT_TRUE(load->isDone());
                                   EXPECT_TRUE(load->failed());
                                 },
                                 "'Nowhere' cannot be loaded"},
                      // the loader's own message names the file and the component
                      BadRequest{"BadComponent", [] { SceneManager::get().loadScene("Broken"); },
                                 "NoSuchBehaviour"},
                      BadRequest{"MissingFile", [] { SceneManager::get().loadScene("Missing"); },
                                 "Missing.json: cannot read the file"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Scenes, LoadingAtOnceReportsTheLoadersMessage) {
  // loadNow works without a frame and hands the error back to the caller, where loadScene can only
  // log it.
  const eng::LoadResult r = SceneManager::get().loadNow("Broken");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("NoSuchBehaviour"), std::string::npos) << r.error;
  EXPECT_TRUE(has("Loading Screen"));
  EXPECT_FALSE(SceneManager::get().loadNow("Nowhere").ok);
}

TEST_F(Scenes, AFileWithASyntaxErrorIsRefusedWithItsLine) {
  // The object is still open when the array's bracket comes on the third line, so parsing fails
  // before any component is looked at.
  files.write("Broken", "{ \"objects\": [\n  { \"name\": \"X\" \n  ]\n}");
  SceneManager::get().loadScene("Broken");
  world.step();
  EXPECT_TRUE(has("Loading Screen"));
  EXPECT_TRUE(world.log().contains("Broken.json:"));
}

TEST_F(Scenes, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
  SceneManager::get().setAsyncLoadFrames(5);
  auto load = SceneManager::get().loadSceneAsync("MainMenu");
  // Switched off before the first step, because a load that is allowed would go ahead once it was
  // ready.
  load->allowSceneActivation = false;
  EXPECT_EQ(load->progress(), 0.0f);
  float last = 0;
  for (int frame = 1; frame <= 5; ++frame) {
    world.step();
    // Progress must rise in each of the five frames, not jump at the end, since a loading bar may
    // follow it.
    EXPECT_GT(load->progress(), last) << "frame " << frame;
    last = load->progress();
  }
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  for (int frame = 0; frame < 100; ++frame) {
    world.step();
    // ASSERT stops at the first bad frame instead of repeating the same failure up to a hundred
    // times.
    ASSERT_FLOAT_EQ(load->progress(), 0.9f);
    ASSERT_FALSE(load->isDone());
  }
  EXPECT_TRUE(has("Loading Screen"));
  load->allowSceneActivation = true;
  // The waiting load needs just one more frame, and progress goes from 0.9 straight to 1.
  world.step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_TRUE(has("Menu Canvas"));
  EXPECT_FALSE(has("Loading Screen"));
}

TEST_F(Scenes, AnAllowedBackgroundLoadShowsNineTenthsForOneFrameThenRuns) {
  auto load = SceneManager::get().loadSceneAsync(1);
  EXPECT_EQ(load->sceneName(), "Dare Scene");
  // No frame count is set here, so a single step reaches 0.9 and the scene changes in the next
  // one.
  world.step();
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  world.step();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(SceneManager::get().activeSceneName(), "Dare Scene");
}

TEST_F(Scenes, BackgroundLoadsActivateInTheOrderStarted) {
  auto first = SceneManager::get().loadSceneAsync("Dare Scene");
  auto second = SceneManager::get().loadSceneAsync("MainMenu");
  first->allowSceneActivation = false;
  // Ten frames are ample for the second load by itself, so only the held first one can be stopping
  // it.
  world.step(10);
  EXPECT_FALSE(second->isDone()) << "a held load blocks the ones started after it";
  first->allowSceneActivation = true;
  world.step();
  EXPECT_EQ(SceneManager::get().activeSceneName(), "Dare Scene");
  // One scene is activated per frame: "Dare Scene" in the step before, "MainMenu" in this one.
  world.step();
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(watcher->loaded, (std::vector<std::string>{"Loading", "Dare Scene", "MainMenu"}));
}

TEST_F(Scenes, ABackgroundLoadOfABadFileFailsAndKeepsTheScene) {
  auto load = SceneManager::get().loadSceneAsync("Broken");
  world.step(3);
  // isDone says that the load has ended, not that it worked, so a caller has to ask failed as
  // well.
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_TRUE(has("Loading Screen"));
  EXPECT_TRUE(world.log().contains("NoSuchBehaviour"));
}

// Records the scene's name as the behaviour wakes.
class WakeProbe : public eng::Behaviour {
 public:
  // Static because the probe is created inside the source's function, where the test gets no
  // reference to it.
  static inline std::string seen;
  void onWake() override { seen = SceneManager::get().activeSceneName(); }
};

TEST_F(Scenes, AnInstalledSourceBuildsScenesAndWakesSeeTheirOwnScene) {
  SceneManager::get().setSource(
      {[](std::string_view) { return std::string(); },
       [](eng::Scene& s, std::string_view name) {
         // For "MainMenu" this makes "MainMenu Root", a name that appears in no scene file, so
         // finding it proves the scene was built here.
         s.create(std::string(name) + " Root").addComponent<WakeProbe>();
         return eng::LoadResult{true, {}};
       }});
  SceneManager::get().loadScene("MainMenu");
  world.step();
  EXPECT_TRUE(has("MainMenu Root"));
  EXPECT_EQ(WakeProbe::seen, "MainMenu");
}

TEST(ScenesAcrossEngines, ALoadLeftByAFinishedEngineDoesNotBlockTheNext) {
  { eng::TestWorld settings; }  // project settings come from the real content folder, once per process
  SceneFiles files;
  // Set after SceneFiles has saved the real list, which its destructor puts back.
  eng::project().buildList = {"A", "B"};
  files.writeObjects("A", {"In A"});
  files.writeObjects("B", {"In B"});
  SceneManager::get().reset();
  {
    eng::TestWorld first;
    SceneManager::get().loadScene("A");  // never served: the world ends first
  }
  eng::TestWorld second;  // may well sit where the first one was
  // The request for "A" belonged to an engine that is gone, so it must neither run in this one nor
  // hold up "B".
  SceneManager::get().loadScene("B");
  second.step();
  EXPECT_EQ(SceneManager::get().activeSceneName(), "B");
  EXPECT_EQ(second.scene().find("In A"), nullptr);
  // No fixture cleans up for this test, so it leaves the shared manager empty itself.
  SceneManager::get().reset();
}

}  // namespace
