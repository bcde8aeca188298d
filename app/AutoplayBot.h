#pragma once
// The built-in player for --autoplay. It plays one level or several in a row: it watches the
// level the way a player watches the HUD, fights with BotPilot's inputs, taps the skip button of
// a cutscene and the level-complete panel's next button through the UI, and prints one summary
// line per level. It only presses inputs; it never calls the game's operations.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/BotMedic.h"
#include "app/BotPilot.h"
#include "app/BotSenses.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class Input;
class Scene;
class SceneObject;
}  // namespace eng
class GameControllerScript;

namespace zedline {

class AutoplayBot {
 public:
  /// `levels`: how many levels to play in a row (each win goes on through the next button);
  /// `drive` false watches and reports without touching the inputs.
  AutoplayBot(std::uint64_t seed, int levels = 1, bool drive = true);

  /// Sets the inputs for the coming frame.
  void beforeFrame(eng::Scene& scene, eng::Input& input, float dt);
  /// True once the run is over: every level played, a level lost, or the time limit passed.
  bool finished() const { return finished_; }
  /// Prints the line of a level still in play (a run cut short by the frame limit).
  void printUnfinished() const;
  /// 0 every level won, 1 a level lost, 2 neither (time limit, no level in the scene).
  int exitStatus() const;

  /// Simulated seconds after which an unfinished level ends the run as an error.
  double timeLimit = 600;

  BotSenses senses;
  BotPilot pilot;
  BotMedic medic;

 private:
  enum class Result { Playing, Won, Lost };
  enum class Click { None, Pressed };

  void startLevel(GameControllerScript& gc);
  void watchLevel(GameControllerScript& gc);
  Result resultOf(GameControllerScript& gc) const;
  void endLevel(Result r);
  void printLine(const char* result) const;
  /// Names the enemies still standing, with where they are and what they do (an unfinished level).
  void reportStanding(eng::Scene& scene) const;
  /// Presses and then releases the mouse over an active button named `name` (a prefix when
  /// `prefix`); false when there is none on screen.
  bool tapButton(eng::Scene& scene, eng::Input& input, const std::string& name, bool prefix);
  void finishClick(eng::Input& input);

  int levelsToPlay_;
  int levelsPlayed_ = 0;
  bool drive_;
  bool finished_ = false;
  int status_ = 2;

  /// The level being played; it reads empty once its scene is gone.
  eng::Ref<GameControllerScript> level_;
  /// The level's result is still open (false once its line is printed).
  bool inLevel_ = false;
  int levelIndex_ = 0, env_ = 0;
  int kills_ = 0, total_ = 0, headshots_ = 0;
  double simStart_ = 0, simSeconds_ = 0;
  std::chrono::steady_clock::time_point realStart_;
  Result result_ = Result::Playing;
  float panelTimer_ = 0;
  Click click_ = Click::None;
  BotView view_;
  /// tapButton's search, kept so a cutscene's tap every frame reuses the storage.
  std::vector<eng::Button*> buttons_;
};

}  // namespace zedline
