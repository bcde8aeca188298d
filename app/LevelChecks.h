#pragma once
// Checks that the level just started can be played at all: its layout exists, it has enemies to
// kill and the player has a weapon. Each problem is a clear message; the app stops on it.
#include <string>

#include "engine/scene/Ref.h"

namespace eng {
class Scene;
}
class GameControllerScript;

namespace zedline {

class LevelChecks {
 public:
  /// Game seconds after the level starts when each check runs: the layout right after waking,
  /// the enemy count once the controller has counted them, the weapon once the first is raised.
  static constexpr double kLayoutCheck = 0.1;
  static constexpr double kWeaponCheck = 1.5;
  static constexpr double kEnemyCheck = 2.5;

  /// "" while the running level looks playable, else what is wrong. Call once per frame.
  std::string check(eng::Scene& scene);

 private:
  eng::Ref<GameControllerScript> level_;
  double start_ = 0;
  bool layoutDone_ = false, weaponDone_ = false, enemiesDone_ = false;
};

}  // namespace zedline
