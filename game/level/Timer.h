#pragma once
// The countdown of a timed bonus level; when it runs out the level is won.
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Text;
}
class GameControllerScript;

class Timer : public eng::Behaviour {
 public:
  float timeRemaining = 10;
  bool timerIsRunning = false;
  eng::Ref<eng::Text> timeText;
  eng::Ref<eng::SceneObject> WInPannel;
  eng::Ref<eng::Text> killzombies;
  eng::Ref<eng::Text> TotalKilled;
  eng::Ref<GameControllerScript> killedcount;
  /// Shown when the bonus round starts (its clock and kill bar).
  std::vector<eng::Ref<eng::SceneObject>> othersobjects;
  /// Hidden when the bonus round starts: what the bonus bar stands in for (the level panel's
  /// zombie counter), so each kill is counted in one place on the HUD.
  std::vector<eng::Ref<eng::SceneObject>> hiddenobjects;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onFrame() override;
  /// "Time: mm:ss" of t + 1 seconds, so the last second reads 00:01.
  void DisplayTime(float timeToDisplay);
  void LevelCompleteDelayedEvents();
  /// The clock text for t seconds left.
  static std::string clockText(float timeToDisplay);
};
