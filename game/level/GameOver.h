#pragma once
// The game-over panel shown the moment the player dies, faded in over about a second.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class GameOver : public eng::Behaviour {
 public:
  static inline eng::Ref<GameOver> Instance;

  float RestartTextDelay = 4;
  eng::Ref<eng::SceneObject> GameOverUI;
  eng::Ref<eng::SceneObject> RestartText;
  bool canRestart = false;
  bool isGameOver = false;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void EnableGameOver();
  eng::Routine ShowGameOverUI();
  void EnableRestartText();
};
