#pragma once
// The built-in player for --autoplay: it looks at the world the way a player would (where the
// zombies are, where the camera points) and answers only with inputs - look, move, fire, reload,
// switch weapons - through the same named axes and buttons a person uses.
#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Types.h"

namespace eng {
class Input;
class Scene;
class SceneObject;
}  // namespace eng

namespace zedline {

class AutoplayBot {
 public:
  explicit AutoplayBot(std::uint64_t seed, bool drive = true);

  /// Sets the inputs for the coming frame.
  void beforeFrame(eng::Scene& scene, eng::Input& input, float dt);
  /// True once the level ended (won or lost) and its panel is up, or the time limit passed.
  bool finished() const { return finished_; }
  /// One line: result, kills / total, headshots, simulated and real seconds, coins and cleared count.
  void printSummary(double realSeconds) const;
  /// 0 won, 1 lost, 2 neither (time limit or no level in the scene).
  int exitStatus() const;

  /// Game seconds after which an unfinished level counts as an error.
  double timeLimit = 600;
  /// The aim error in degrees under which the bot fires.
  float fireCone = 3.0f;
  /// Distance the bot tries to keep from its target.
  float keepAway = 6.0f;
  float closeIn = 14.0f;

 private:
  eng::SceneObject* pickTarget(eng::Scene& scene, eng::Vec3 eye) const;
  void aimAndFire(eng::Input& input, eng::Vec3 eye, eng::Vec3 target, eng::Vec3 cameraEuler, float distance);
  void release(eng::Input& input);

  eng::Random random_;
  bool drive_;
  bool finished_ = false;
  bool hookedHeadshots_ = false;
  int result_ = 2;  // 0 win, 1 loss, 2 unknown
  int headshots_ = 0;
  int kills_ = 0, total_ = 0, env_ = 0;
  double simSeconds_ = 0;
  float strafeTimer_ = 0;
  float strafe_ = 0;
  float idleTimer_ = 0;
  float panelTimer_ = 0;
};

}  // namespace zedline
