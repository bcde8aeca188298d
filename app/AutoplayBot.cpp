#include "app/AutoplayBot.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "level/GameControllerScript.h"
#include "level/Timer.h"
#include "menus/MainMenuControllerScript.h"
#include "level/CountedEnemy.h"
#include "progress/SavedProgress.h"
#include "zombies/MorviZombieStateManager.h"

namespace zedline {

namespace {
// The panels come up with the world frozen; wait a little so a person watching sees them.
constexpr float kPanelWait = 0.5f;
// Seconds a level may stand frozen behind its panel before the bot stops waiting for it.
constexpr float kPanelGiveUp = 5.0f;

double realSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

AutoplayBot::AutoplayBot(std::uint64_t seed, int levels, bool drive)
    : pilot(seed), levelsToPlay_(levels < 1 ? 1 : levels), drive_(drive) {}

void AutoplayBot::startLevel(GameControllerScript& gc) {
  level_.reset(&gc);
  inLevel_ = true;
  levelIndex_ = gc.levelIndex();
  env_ = gc.environment();
  kills_ = total_ = headshots_ = 0;
  simStart_ = eng::time().now();
  realStart_ = std::chrono::steady_clock::now();
  result_ = Result::Playing;
  panelTimer_ = 0;
  pilot.reset();
  medic.reset();
  gc.OnHeadShotEvents.addListener([this] { ++headshots_; });
}

AutoplayBot::Result AutoplayBot::resultOf(GameControllerScript& gc) const {
  using E = GameControllerScript::Ending;
  if (gc.ending() == E::Won) return Result::Won;
  if (gc.ending() == E::Lost) return Result::Lost;
  // A bonus round is won when its clock runs out.
  if (const Timer* t = gc.object().getComponent<Timer>())
    if (t->enabled() && !t->timerIsRunning && t->timeRemaining <= 0) return Result::Won;
  return Result::Playing;
}

void AutoplayBot::watchLevel(GameControllerScript& gc) {
  kills_ = gc.EnemiesKilled;
  total_ = gc.TotalEnemies;
  simSeconds_ = eng::time().now() - simStart_;
  if (result_ == Result::Playing) result_ = resultOf(gc);
}

void AutoplayBot::printLine(const char* result) const {
  const int coins = progress::readCoins();
  const int cleared = progress::readCleared(env_);
  std::printf("level %d env %d: %s, kills %d / %d, headshots %d, %.1f s simulated, %.2f s real, coins %d, cleared %d\n",
              levelIndex_, env_, result, kills_, total_, headshots_, simSeconds_, realSince(realStart_), coins, cleared);
  std::fflush(stdout);
}

void AutoplayBot::printUnfinished() const {
  if (inLevel_) printLine("unfinished");
}

void AutoplayBot::reportStanding(eng::Scene& scene) const {
  // Where the enemies that kept the level open are, for whoever fixes the level.
  for (CountedEnemy* e : CountedEnemy::InScene(scene)) {
    const eng::Transform& t = e->enemyObject().transform();
    const eng::Vec3 p = t.position();
    std::string state(e->enemyKind());
    if (auto* z = dynamic_cast<MorviZombieStateManager*>(e))
      state += std::string(", ") += eng::enumNames<ZombieStates>()[static_cast<std::size_t>(z->currentZombieState)];
    std::fprintf(stderr, "zedline: still standing: \"%s\" at (%.1f, %.1f, %.1f), %s\n", t.path().c_str(), p.x, p.y, p.z,
                 state.c_str());
  }
}

void AutoplayBot::endLevel(Result r) {
  printLine(r == Result::Won ? "won" : "lost");
  inLevel_ = false;
  ++levelsPlayed_;
  if (r == Result::Lost) {
    status_ = 1;
    finished_ = true;
  } else if (levelsPlayed_ >= levelsToPlay_) {
    status_ = 0;
    finished_ = true;
  }
}

void AutoplayBot::finishClick(eng::Input& input) {
  if (click_ == Click::Pressed) input.setKey(eng::Key::Mouse0, false);
  click_ = Click::None;
}

bool AutoplayBot::tapButton(eng::Scene& scene, eng::Input& input, const std::string& name, bool prefix) {
  const auto named = [&](const eng::Button* b) {
    const std::string& n = b->object().name;
    return prefix ? n.rfind(name, 0) == 0 : n == name;
  };
  // Most frames no active button of that name exists: the list of every button tells without the
  // walk over the scene's active objects (which finds the first in hierarchy order when there is one).
  const auto& all = eng::Listed<eng::Button>::all();
  if (std::none_of(all.begin(), all.end(), [&](const eng::Button* b) {
        return &b->scene() == &scene && b->object().activeInHierarchy() && named(b);
      }))
    return false;
  scene.findObjectsOfType(buttons_);
  for (eng::Button* b : buttons_) {
    if (!named(b) || !b->isInteractable()) continue;
    auto* rect = b->object().getComponent<eng::RectTransform>();
    if (!rect) continue;
    // Where the button stands after the last frame's changes, as a drawn frame shows it.
    if (eng::Engine* engine = eng::Engine::current()) engine->settle();
    eng::Vec3 c[4];
    rect->worldCorners(c);
    const eng::Vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    if (!rect->containsScreenPoint(centre, nullptr)) continue;
    input.setMousePosition(centre);
    input.setKey(eng::Key::Mouse0, true);
    click_ = Click::Pressed;
    return true;
  }
  return false;
}

void AutoplayBot::beforeFrame(eng::Scene& scene, eng::Input& input, float dt) {
  if (finished_) {
    if (drive_) pilot.release(input);
    return;
  }
  if (drive_ && click_ == Click::Pressed) {
    finishClick(input);
    return;
  }
  GameControllerScript* gc = GameControllerScript::instance.get();
  // A new level starts once the last one's scene is gone.
  if (gc && !level_) startLevel(*gc);
  if (!gc || gc != level_.get() || !inLevel_) {
    // Between levels (a scene load is on its way), or no level at all.
    if (drive_) pilot.release(input);
    if (eng::time().now() > timeLimit) finished_ = true;
    return;
  }
  watchLevel(*gc);
  if (simSeconds_ > timeLimit) {
    printLine("unfinished");
    reportStanding(scene);
    inLevel_ = false;
    finished_ = true;
    return;
  }

  if (result_ != Result::Playing) {
    if (drive_) pilot.release(input);
    panelTimer_ += dt;
    const bool frozen = eng::time().scale() == 0;
    if ((frozen && panelTimer_ > kPanelWait) || panelTimer_ > kPanelGiveUp) {
      const Result r = result_;
      const bool more = r == Result::Won && levelsPlayed_ + 1 < levelsToPlay_;
      endLevel(r);
      // Like a player: the next level is one tap on the panel's button.
      if (more && drive_ && !tapButton(scene, input, "Next", false)) {
        std::fprintf(stderr, "zedline: no next button on the level-complete panel\n");
        status_ = 2;
        finished_ = true;
      }
    }
    return;
  }

  if (!drive_) return;
  senses.look(scene, view_);
  input.setMousePosition(input.screenSize() * 0.5f);
  if (!view_.playerActive && tapButton(scene, input, "Skip", true)) return;
  // Hurt with a kit in the bag: the inventory screen first (the world stands still meanwhile).
  // A capture of one pointer fits in the std::function itself: no allocation every frame.
  struct Tapper {
    AutoplayBot* bot;
    eng::Scene* scene;
    eng::Input* input;
  } tapper{this, &scene, &input};
  const BotMedic::Tap tap = [t = &tapper](const std::string& name) { return t->bot->tapButton(*t->scene, *t->input, name, false); };
  if (medic.step(view_, input, tap)) {
    pilot.release(input);
    return;
  }
  pilot.drive(view_, input, dt);
}

int AutoplayBot::exitStatus() const { return status_; }

}  // namespace zedline
