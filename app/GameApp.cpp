#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/AutoplayBot.h"
#include "app/EngineSetup.h"
#include "app/InputTape.h"
#include "app/LevelChecks.h"
#include "app/RunRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "level/GameControllerScript.h"
#include "menus/OptionsMenuController.h"
#include "progress/PlayerSettings.h"
#include "progress/ControlBindings.h"

namespace zedline {

namespace {
// How far a chest-aiming bot goes for a weapon it has not got (m).
constexpr float kBodyBotNewWeaponRange = 15;
constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kMaxWindowFrame = 1.0 / 3.0;  // longest frame a window run simulates (s)
constexpr int kExitError = 2;
constexpr int kExitReplayDiverged = 3;
constexpr int kExitProgressLost = 4;
constexpr const char* kNavCacheFolder = "navcache";  // under the data folder
}  // namespace

GameApp::GameApp(const Options& options) : options_(options) {}
GameApp::~GameApp() {
  bot_.reset();
  tape_.reset();
  engine_.reset();
  window_.reset();
}

std::string GameApp::firstScene(std::string& error) const {
  const auto& build = eng::project().buildList;
  if (!options_.scene.empty()) return options_.scene;
  if (options_.env || options_.level) {
    const int env = options_.env.value_or(0);
    const int level = options_.level.value_or(0);
    if (level > GameControllerScript::kLastLevelIndex) {
      error = "level " + std::to_string(level) + " is outside the layouts (0 to " +
              std::to_string(GameControllerScript::kLastLevelIndex) + ")";
      return {};
    }
    // The gameplay scene of environment E sits at build position E + 2.
    const int index = env + 2;
    if (index < 0 || index >= static_cast<int>(build.size())) {
      error = "no gameplay scene for environment " + std::to_string(env) + " in the build list";
      return {};
    }
    return build[static_cast<std::size_t>(index)];
  }
  if (build.empty()) {
    error = "the build list of content/project.json is empty";
    return {};
  }
  return build.front();
}

bool GameApp::setUp(std::string& error) {
  const std::filesystem::path dataDir = options_.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options_.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    error = "cannot create the data folder " + dataDir.string() + ": " + ec.message();
    return false;
  }
  eng::log::openFile((dataDir / "zedline.log").string());

  eng::log::info("Content: " + eng::contentDir().string());
  const std::string projectError = eng::loadProjectSettings(eng::contentDir() / "project.json");
  if (!projectError.empty()) {
    error = projectError;
    return false;
  }

  if (!options_.replay.empty()) {
    tape_ = InputTape::load(options_.replay, error);
    if (!tape_ || !tape_->run().applyTo(options_, error)) return false;
    const RunRecord& run = tape_->run();
    if (run.present && run.version != programVersion())
      std::fprintf(stderr, "zedline: the tape was recorded by version %s, this is %s; it may part from the recording\n",
                   run.version.c_str(), programVersion().c_str());
    if (run.present && run.content != contentDigest(eng::contentDir()))
      std::fprintf(stderr, "zedline: the tape was recorded on other content (digest %s, this is %s); it may part from the recording\n",
                   run.content.c_str(), contentDigest(eng::contentDir()).c_str());
  } else if (!options_.record.empty()) {
    tape_ = InputTape::recorder(options_.record, RunRecord::startOf(options_));
  }

  windowed_ = !options_.headless;
  if (windowed_) {
    window_ = std::make_unique<eng::Window>();
    eng::WindowSettings ws;
    ws.width = options_.width;
    ws.height = options_.height;
    ws.fullScreen = options_.fullscreen;
    if (tape_ && tape_->replaying()) {
      // A replay plays on the screen it was recorded on.
      ws.width = static_cast<int>(tape_->firstScreenSize().x);
      ws.height = static_cast<int>(tape_->firstScreenSize().y);
    }
    if (!window_->open(ws)) {
      std::fprintf(stderr, "zedline: no window (see the log); playing headless\n");
      window_.reset();
      windowed_ = false;
    }
  }

  engine_ = std::make_unique<eng::Engine>();
  // A window's long frames (a stall, a scene load) are cut short, and a recording keeps the cut
  // value; a replay ticks exactly the tape's frame times, in a window as headless.
  const bool replaying = tape_ && tape_->replaying();
  eng::time().maxFrameDelta = windowed_ && !replaying ? kMaxWindowFrame : 0;
  eng::rng().seed(options_.seed);
  if (!openSavedData(dataDir, error)) return false;
  addSystems(*engine_, window_.get());
  // Baked navigation meshes are kept per scene for this content; other content bakes again.
  engine_->system<eng::NavSystem>()->useBakeCache(dataDir / kNavCacheFolder, contentDigest(eng::contentDir()));
  applySavedGraphicsOptions();
  PlayerSettings::applySafeArea();
  ControlBindings::apply();
  eng::input().setMouseAsTouch(options_.touch);
  startLevelSelection(options_);

  if (tape_) tape_->attach(*engine_);
  if (options_.autoplay) {
    bot_ = std::make_unique<AutoplayBot>(options_.seed, options_.levels);
    bot_->senses.aimAtHead = !options_.botAimsAtChest;
    if (options_.botAimsAtChest) bot_->pilot.newWeaponRange = kBodyBotNewWeaponRange;
  } else if (!windowed_ && (options_.env || options_.level || !options_.replay.empty())) {
    // A headless level without the bot (or a replay) still ends with its result: the bot only
    // watches and prints the summary, and the exit status says won or lost.
    bot_ = std::make_unique<AutoplayBot>(options_.seed, options_.levels, false);
  }
  checks_ = std::make_unique<LevelChecks>();

  const std::string scene = firstScene(error);
  if (scene.empty()) return false;
  const eng::LoadResult loaded = eng::SceneManager::get().loadNow(scene);
  if (!loaded.ok) {
    error = loaded.error;
    return false;
  }
  // --env picks a build position; only one that holds a level may be played as an environment
  // (the others are menus and test yards, where the run would wait for an end that never comes).
  if ((options_.env || options_.level) && options_.scene.empty() && !engine_->scene().findObjectOfType<GameControllerScript>(true)) {
    error = "environment " + std::to_string(options_.env.value_or(0)) + " has no gameplay scene (build position " +
            std::to_string(options_.env.value_or(0) + 2) + " holds \"" + scene + "\")";
    return false;
  }
  eng::log::infof("zedline: scene \"{}\" loaded ({} objects){}", scene, engine_->scene().objectCount(),
                  windowed_ ? "" : ", headless");
  return true;
}

int GameApp::run() {
  std::string error;
  if (!setUp(error)) {
    std::fprintf(stderr, "zedline: %s\n", error.c_str());
    return kExitError;
  }
  if (probe_) probe_->started(*engine_);
  const int status = finish(loop());
  eng::prefs().flush();
  if (eng::prefs().writeFailed()) {
    std::fprintf(stderr, "zedline: progress of this run was not saved (see the log)\n");
    return kExitProgressLost;
  }
  return status;
}

int GameApp::loop() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto started = last;
  long frame = 0;
  for (;;) {
    if (options_.frames >= 0 && frame >= options_.frames) break;
    if (engine_->quitRequested()) break;
    double dt = kHeadlessFrame;
    if (windowed_) {
      const auto now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    if (tape_) {
      if (tape_->replayFinished()) break;
      tape_->beforeFrame();
      dt = tape_->frameDelta(dt);
    }
    if (frame == 1) openAndPress();
    if (bot_) bot_->beforeFrame(engine_->scene(), eng::input(), static_cast<float>(dt));
    if (probe_) probe_->beforeTick();
    const auto tickStart = Clock::now();
    engine_->tick(dt);
    const auto tickEnd = Clock::now();
    if (probe_) probe_->afterTick();
    frameSeconds_.push_back(std::chrono::duration<double>(tickEnd - tickStart).count());
    ++frame;
    if (tape_ && !tape_->afterFrame(*engine_)) {
      std::fprintf(stderr, "zedline: %s\n", tape_->divergence().c_str());
      return kExitReplayDiverged;
    }
    if (eng::input().wentToBackground()) leftTheScreen();
    if (const std::string problem = checks_->check(engine_->scene()); !problem.empty()) {
      std::fprintf(stderr, "zedline: %s\n", problem.c_str());
      return kExitError;
    }
    // A replay runs to the tape's end: a window recording goes on after the level's end, and
    // stopping at the result would compare a shorter run with it.
    if (bot_ && bot_->finished() && !(tape_ && tape_->replaying())) break;
  }
  const double real = std::chrono::duration<double>(Clock::now() - started).count();
  if (bot_ && !bot_->finished()) bot_->printUnfinished();
  const bool tapeSaved = !tape_ || tape_->finish(*engine_);
  eng::log::infof("zedline: {} frames, {:.2f} s of game time, {:.2f} s real, ended in \"{}\"", frame, eng::time().now(), real,
                  eng::SceneManager::get().activeSceneName());
  if (tape_ && !tape_->divergence().empty()) {
    std::fprintf(stderr, "zedline: %s\n", tape_->divergence().c_str());
    return kExitReplayDiverged;
  }
  if (!tapeSaved) return kExitError;
  if (bot_) return bot_->exitStatus();
  return 0;
}

namespace {
// The object at "Root/Child/...", switched off or not (the root must be on).
eng::SceneObject* objectAt(const eng::Scene& scene, const std::string& path) {
  const std::size_t slash = path.find('/');
  eng::SceneObject* root = scene.find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  eng::Transform* t = root->transform().find(path.substr(slash + 1));
  return t ? &t->object() : nullptr;
}
}  // namespace

void GameApp::openAndPress() {
  eng::Scene& scene = engine_->scene();
  for (const std::string& path : options_.open) {
    if (eng::SceneObject* o = objectAt(scene, path)) o->setActive(true);
    else std::fprintf(stderr, "zedline: --open: no object \"%s\"\n", path.c_str());
  }
  for (const std::string& path : options_.press) {
    eng::SceneObject* o = objectAt(scene, path);
    eng::Button* button = o ? o->getComponent<eng::Button>() : nullptr;
    eng::Toggle* toggle = o ? o->getComponent<eng::Toggle>() : nullptr;
    if (toggle) toggle->setIsOn(!toggle->isOn());
    else if (!button || !button->press()) std::fprintf(stderr, "zedline: --press: no button or toggle at \"%s\"\n", path.c_str());
  }
  for (const std::string& name : options_.hold) eng::input().setButton(name, true);
}

void GameApp::leftTheScreen() {
  eng::prefs().flush();
  if (tape_) return;
  GameControllerScript::PauseForBackground(engine_->scene());
}

int GameApp::finish(int status) {
  if (!options_.screenshot.empty()) {
    auto* render = engine_->system<eng::RenderSystem>();
    if (!render || !render->drawing()) {
      std::fprintf(stderr, "zedline: --screenshot needs a window (try SDL_VIDEODRIVER=offscreen)\n");
      return kExitError;
    }
    if (!render->screenshot(options_.screenshot)) return kExitError;
    std::printf("screenshot: %s\n", options_.screenshot.c_str());
  }
  return status;
}

}  // namespace zedline
