#pragma once
// Soldiers from content/templates/SoldierEnemy.json and SoldierCompanion.json on the zombie tests'
// small level.
#include <functional>

#include "ZombieFixture.h"
#include "shooterai/ShooterAIStateManager.h"

namespace zombietest {

class SoldierWorld : public ZombieWorld {
 protected:
  void SetUp() override { bake(); }

  /// A soldier from `templateName` at `at` facing `yaw`; `setUp` runs before it wakes.
  ShooterAIStateManager& soldier(const char* templateName, eng::Vec3 at, float yaw = 0,
                                 const std::function<void(ShooterAIStateManager&)>& setUp = {});
  ShooterAIStateManager& enemy(eng::Vec3 at, float yaw = 0, const std::function<void(ShooterAIStateManager&)>& setUp = {}) {
    return soldier("SoldierEnemy", at, yaw, setUp);
  }
  ShooterAIStateManager& companion(eng::Vec3 at, float yaw = 0,
                                   const std::function<void(ShooterAIStateManager&)>& setUp = {}) {
    return soldier("SoldierCompanion", at, yaw, setUp);
  }
  /// A player with plenty of health, so that long fights do not end the test.
  VantorFPSController& sturdyPlayer(eng::Vec3 at, int health = 100000);
};

}  // namespace zombietest
