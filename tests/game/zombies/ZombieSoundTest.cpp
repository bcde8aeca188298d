// A zombie the player cannot see is heard: its growls come from its side of the head, carry to
// the distance its voice is set for and not beyond, checked on the loopback output.
#include <cmath>

#include "ZombieFixture.h"
#include "tests/support/LoopbackPeak.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "zombies/ZombieGrowl.h"

namespace zombietest {
namespace {

// One side counts as "from there" when it is this much louder than the other.
constexpr float kSideRatio = 1.5f;
// A growl at the distance it is designed to carry to is at most 20 dB under one at arm's length.
constexpr float kFarShare = 0.1f;

class ZombieSound : public ZombieWorld {
 protected:
  void SetUp() override {
    bake();
    ASSERT_TRUE(audio.hasOutput()) << audio.outputName();
    ears.transform().setPosition({0, 1.6f, 0});  // the player's head, looking along +z
    ears.addComponent<eng::AudioListener>();
  }
  float peak(int channel = -1) const { return testsupport::loopbackPeak(audio, channel); }
  // Left and right peaks over the frames of one growl's start.
  std::pair<float, float> growlFrom(eng::Vec3 at) {
    MorviZombieStateManager& z = spawn(at);
    run(0.1);
    z.object().getComponent<ZombieGrowl>()->Growl();
    float left = 0, right = 0;
    for (int i = 0; i < 10; ++i) {
      world.step(1, kDt);
      left = std::max(left, peak(0));
      right = std::max(right, peak(1));
    }
    world.scene().destroy(z.object());
    world.step(2, kDt);
    return {left, right};
  }

  eng::AudioSystem& audio = world.engine().addSystem<eng::AudioSystem>(eng::AudioOutputKind::Loopback);
  eng::SceneObject& ears = world.scene().create("Main Camera");
};

TEST_F(ZombieSound, AGrowlBehindThePlayerComesFromItsSideAndCarriesAsFarAsItsVoice) {
  const auto [behindLeftL, behindLeftR] = growlFrom({-3, 0, -4});
  EXPECT_GT(behindLeftL, behindLeftR * kSideRatio) << "behind-left is heard on the left";
  const auto [behindRightL, behindRightR] = growlFrom({3, 0, -4});
  EXPECT_GT(behindRightR, behindRightL * kSideRatio) << "behind-right is heard on the right";

  // The template's voice: positional, fading out at its maximum distance.
  MorviZombieStateManager& probe = spawn({0, 0, 40});
  const auto* voice = probe.object().getComponent<eng::AudioSource>();
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->spatialBlend, 1.0f);
  const float reach = voice->maxDistance;
  const float probeSight = probe.sightBehaviour.Range;
  world.scene().destroy(probe.object());
  world.step(2, kDt);

  // Designed to be heard from twice as far as it sees, clearly though quieter than close by.
  const float heardAt = 2 * probeSight;
  const auto [nearL, nearR] = growlFrom({0, 0, -1});
  const auto [farL, farR] = growlFrom({0, 0, -heardAt});
  const float near = std::max(nearL, nearR), far = std::max(farL, farR);
  EXPECT_GT(far, near * kFarShare) << "heard at " << heardAt << " m";
  EXPECT_LT(far, near * 0.5f) << "and quieter than close by";
  const auto [beyondL, beyondR] = growlFrom({0, 0, -(reach + 5)});
  EXPECT_EQ(std::max(beyondL, beyondR), 0.0f) << "silent beyond its reach";
}

TEST_F(ZombieSound, ALivingZombieGrowlsOnItsOwnAndADeadOneIsQuiet) {
  MorviZombieStateManager& z = spawn({0, 0, 5});
  auto* growl = z.object().getComponent<ZombieGrowl>();
  auto* voice = z.object().getComponent<eng::AudioSource>();
  run(0.1);
  ASSERT_LE(growl->untilNext(), growl->maxInterval);
  ASSERT_TRUE(runUntil([&] { return voice->voiceCount() > 0; }, growl->maxInterval + 0.5)) << "it growls by itself";
  z.ZombieHealthStats.onDamage(z.ZombieHealthStats.Health);
  run(3);  // the last growl and the hurt sound of the killing hit have ended
  ASSERT_EQ(voice->voiceCount(), 0);
  run(growl->maxInterval + 0.5);
  EXPECT_EQ(voice->voiceCount(), 0) << "a dead zombie does not growl";
}

}  // namespace
}  // namespace zombietest
