/*
 * Runs the panel that ends a level after the player's death. Waking finds the panel and the
 * restart prompt by name and hides both; EnableGameOver then shows the panel, starts its fade and
 * schedules the prompt, so waking has to come first. isGameOver makes the sequence run once, and
 * canRestart rises together with the prompt.
 */
#include "level/GameOver.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "level/GameControllerScript.h"
#include "level/LevelServices.h"
#include "menus/MainMenuControllerScript.h"

ENG_COMPONENT(GameOver);
ENG_OPERATION(GameOver, EnableGameOver);
ENG_OPERATION(GameOver, EnableRestartText);

void GameOver::fields(eng::FieldVisitor& v) {
  v("RestartTextDelay", RestartTextDelay);
  v("canRestart", canRestart);
  v("isGameOver", isGameOver);
}

void GameOver::onWake() {
  Instance.reset(this);
  RestartText.reset(scene().find("RestartText"));
  // The restart prompt waits for RestartTextDelay seconds after the panel appears.
  if (RestartText) RestartText->setActive(false);
  GameOverUI.reset(scene().find("GameOver"));
  if (GameOverUI) {
    if (auto* group = GameOverUI->getComponent<eng::CanvasGroup>()) group->alpha = 0;
    GameOverUI->setActive(false);
  }
}

void GameOver::EnableGameOver() {
  if (isGameOver) return;  // one death, one panel
  isGameOver = true;
  if (GameOverUI) GameOverUI->setActive(true);
  startRoutine(ShowGameOverUI(), "ShowGameOverUI");
  invoke("EnableRestartText", RestartTextDelay, [this] { EnableRestartText(); });
  level::showLevelEndAdverts();
  // Number 0 is the first environment; losses elsewhere record nothing here.
  if (MainMenuControllerScript::GameEnviroment == 0) level::recordFirstEnvironmentResult("_lose");
}

eng::Routine GameOver::ShowGameOverUI() {
  float t = 0;
  while (t < 1) {
    // Each step blends from the current alpha, so the fade compounds: with 0.25 s frames it goes
    // 0, 0.25, 0.625, 0.906.
    if (GameOverUI)
      if (auto* group = GameOverUI->getComponent<eng::CanvasGroup>())
        group->alpha = eng::mathx::lerp(group->alpha, 1.0f, t);
    t += eng::time().delta();
    co_await eng::nextFrame();
  }
}

void GameOver::EnableRestartText() {
  canRestart = true;
  if (RestartText) RestartText->setActive(true);
}
