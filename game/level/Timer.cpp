#include "level/Timer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "level/GameControllerScript.h"
#include "level/LevelServices.h"
#include "menus/LevelButtonScript.h"
#include "menus/MainMenuControllerScript.h"

ENG_COMPONENT(Timer);
ENG_OPERATION(Timer, LevelCompleteDelayedEvents);

namespace {
constexpr double kPanelDelay = 1.0;
constexpr float kSecondsPerMinute = 60.0f;
}  // namespace

void Timer::fields(eng::FieldVisitor& v) {
  v("timeRemaining", timeRemaining);
  v("timerIsRunning", timerIsRunning);
  v("timeText", timeText);
  v("WInPannel", WInPannel);
  v("killzombies", killzombies);
  v("TotalKilled", TotalKilled);
  v("killedcount", killedcount);
  v("othersobjects", othersobjects);
  v("hiddenobjects", hiddenobjects);
}

void Timer::onFirstFrame() {
  for (auto& o : othersobjects)
    if (o) o->setActive(true);
  for (auto& o : hiddenobjects)
    if (o) o->setActive(false);
}

void Timer::onFrame() {
  if (!timerIsRunning) return;
  GameControllerScript* gc = killedcount ? killedcount.get() : GameControllerScript::instance.get();
  if (gc && gc->lossStarted()) {
    // The player has died: the loss ends this level, so the clock stops where it is.
    timerIsRunning = false;
    return;
  }
  if (timeRemaining > 0) {
    timeRemaining -= eng::time().delta();
    DisplayTime(timeRemaining);
    // Written into the texts' own strings: a frame's counter allocates nothing once they are long enough.
    const std::string kills = std::to_string(killedcount ? killedcount->EnemiesKilled : 0);
    if (killzombies) killzombies->text.assign("Zombies: ").append(kills);
    if (TotalKilled) TotalKilled->text.assign("Killed Zombies: ").append(kills);
    return;
  }
  eng::log::info("Time has run out!");
  timerIsRunning = false;
  timeRemaining = 0;
  // The clock and a last kill can both end a bonus level; only the first ends it and pays.
  if (gc && !gc->EndByBonusClock()) return;
  if (WInPannel) WInPannel->setActive(true);
  LevelButtonScript::bonusLvlInt = 0;
  level::payLevelReward(gc ? gc->environment() : MainMenuControllerScript::GameEnviroment);
  invoke("LevelCompleteDelayedEvents", kPanelDelay, [this] { LevelCompleteDelayedEvents(); });
}

std::string Timer::clockText(float t) {
  const float u = t + 1;
  const float minutes = std::floor(u / kSecondsPerMinute);
  const float seconds = std::floor(std::fmod(u, kSecondsPerMinute));
  std::string text = "Time: ";
  text.append(eng::text::twoDigits(minutes)).append(":").append(eng::text::twoDigits(seconds));
  return text;
}

void Timer::DisplayTime(float timeToDisplay) {
  if (timeText) timeText->text = clockText(timeToDisplay);
}

void Timer::LevelCompleteDelayedEvents() {
  eng::time().setScale(0);
  level::showLevelEndAdverts();
}
