// Soldiers and turrets are heard from where they stand: what they play comes from their side of
// the player's head and fades out with distance, checked on the loopback output.
#include "SoldierFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "shooterai/Turret.h"
#include "tests/support/LoopbackPeak.h"

namespace zombietest {
namespace {

constexpr float kSideRatio = 1.5f;

class ShotSound : public SoldierWorld {
 protected:
  void SetUp() override {
    SoldierWorld::SetUp();
    ASSERT_TRUE(audio.hasOutput()) << audio.outputName();
    ears.transform().setPosition({0, 1.6f, 0});
    ears.addComponent<eng::AudioListener>();
  }
  // Left and right peaks over the frames after `play` starts a shot.
  std::pair<float, float> heard(const std::function<void()>& play) {
    play();
    float left = 0, right = 0;
    for (int i = 0; i < 8; ++i) {
      world.step(1, kDt);
      left = std::max(left, testsupport::loopbackPeak(audio, 0));
      right = std::max(right, testsupport::loopbackPeak(audio, 1));
    }
    return {left, right};
  }
  Turret& turret(eng::Vec3 at) {
    eng::CloneOptions opts;
    opts.position = at;
    return *world.scene().clone(*world.scene().templateObject("TurretRocket"), opts).getComponent<Turret>();
  }

  eng::AudioSystem& audio = world.engine().addSystem<eng::AudioSystem>(eng::AudioOutputKind::Loopback);
  eng::SceneObject& ears = world.scene().create("Main Camera");
  eng::AssetRef<eng::AudioClip> shot{"rifle_shot"};
};

TEST_F(ShotSound, ASoldiersAndATurretsShotsComeFromTheirSide) {
  ShooterAIStateManager& soldier = enemy({-5, 0, -5}, 45);
  run(0.2);
  const auto [soldierL, soldierR] = heard([&] { soldier._audioManager.PlayAudioClip(shot); });
  EXPECT_GT(soldierL, soldierR * kSideRatio) << "a soldier behind-left is heard on the left";
  // One at a time: the soldier would shoot at the turret.
  world.scene().destroy(soldier.object());
  run(1);
  Turret& gun = turret({5, 0, -5});
  run(0.2);
  const auto [turretL, turretR] = heard([&] { gun._shooterProperties.source->playOneShot(shot); });
  EXPECT_GT(turretR, turretL * kSideRatio) << "a turret behind-right is heard on the right";

  eng::AudioSource& voice = *gun._shooterProperties.source;
  EXPECT_EQ(voice.spatialBlend, 1.0f);
  gun.transform().setPosition({0, 0, voice.maxDistance + 5});
  run(1);
  const auto [farL, farR] = heard([&] { voice.playOneShot(shot); });
  EXPECT_EQ(std::max(farL, farR), 0.0f) << "silent beyond its reach";
}

}  // namespace
}  // namespace zombietest
