// Particle effects: playing, stopping with and without children, loops, pause, presets.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"

namespace {

// Plays effects in a world stepped by fixed amounts of time and counts the particles alive after
// each stretch. The helper builds an effect that plays for 0.5 s, bursts 5 particles and lets each
// live 0.3 s, so that the times at which things end are known beforehand. Playing means the effect
// still runs its cycle, while stopped also needs its last particle to be gone, and many tests turn
// on that difference. The last test applies the stock presets by name.
class Particles : public ::testing::Test {
 protected:
  // Set up while inactive, as a scene file would, so the first activation sees the settings.
  eng::ParticleEffect& effect(const char* name, eng::Transform* parent = nullptr) {
    auto& o = w.scene().createInactive(name, parent);
    auto& e = o.addComponent<eng::ParticleEffect>();
    // Activation must not start the effect, so that each test picks the moment it plays.
    e.playOnAwake = false;
    e.settings.duration = 0.5f;
    e.settings.burst = 5;
    // Equal limits take the chance out of the lifetime, so the whole burst dies at the same time.
    e.settings.lifetimeMin = e.settings.lifetimeMax = 0.3f;
    o.setActive(true);
    return e;
  }
  eng::TestWorld w;
};

TEST_F(Particles, OneShotPlaysForItsDurationAndStopsWhenItsParticlesAreGone) {
  auto& e = effect("Flash");
  EXPECT_TRUE(e.isStopped());
  e.play();
  EXPECT_TRUE(e.isPlaying());
  EXPECT_EQ(e.particleCount(), 5) << "the burst comes at once";
  w.step(10, 0.02);  // 0.2 s
  EXPECT_TRUE(e.isEmitting());
  w.step(10, 0.02);  // 0.4 s: the burst has died, the cycle goes on
  EXPECT_EQ(e.particleCount(), 0);
  EXPECT_TRUE(e.isPlaying());
  // 26 steps of 0.02 s make 0.52 s, just past the duration of 0.5.
  w.step(6, 0.02);  // past 0.5 s
  EXPECT_FALSE(e.isPlaying());
  EXPECT_TRUE(e.isStopped());
}

TEST_F(Particles, StopEndsEmissionAndParticlesFadeOutUnlessCleared) {
  auto& e = effect("Smoke");
  e.settings.loop = true;
  e.settings.rate = 50;
  e.play();
  // One second is two full cycles of 0.5 s; a one-shot would have ended by now.
  w.step(50, 0.02);  // a looping effect keeps going past its duration
  EXPECT_TRUE(e.isPlaying());
  const int alive = e.particleCount();
  EXPECT_GT(alive, 5);
  e.stop();
  EXPECT_FALSE(e.isPlaying());
  EXPECT_FALSE(e.isStopped()) << "particles already out are still alive";
  w.step(1, 0.02);
  EXPECT_LE(e.particleCount(), alive) << "no new particles";
  // Together with the step before this is 0.42 s, longer than the 0.3 s any particle lives, so the
  // last ones are gone.
  w.step(20, 0.02);
  EXPECT_TRUE(e.isStopped());

  e.play();
  // The second argument drops the live particles as well, so the effect is stopped at once with no
  // step in between.
  e.stop(true, true);
  EXPECT_TRUE(e.isStopped());
}

TEST_F(Particles, PlayAndStopReachChildrenOnlyWhenAsked) {
  auto& parent = effect("Explosion");
  auto& child = effect("Sparks", &parent.transform());
  auto& grandchild = effect("Smoke", &child.transform());
  // Without an argument play and stop reach the whole tree below, grandchildren included; false
  // keeps them to this one effect.
  parent.play(false);
  EXPECT_TRUE(parent.isPlaying());
  EXPECT_FALSE(child.isPlaying());
  parent.play();
  EXPECT_TRUE(child.isPlaying());
  EXPECT_TRUE(grandchild.isPlaying());
  parent.stop(false);
  EXPECT_FALSE(parent.isPlaying());
  EXPECT_TRUE(child.isPlaying());
  parent.stop();
  EXPECT_FALSE(child.isPlaying());
  EXPECT_FALSE(grandchild.isPlaying());
}

TEST_F(Particles, PausedTimeFreezesThem) {
  auto& e = effect("Flash");
  e.play();
  w.step(5, 0.02);
  // Taken by value before time stops, so it can be compared with the age after 20 more steps.
  const float age = e.particles().front().age;
  w.engine().clock().setScale(0);
  w.step(20, 0.02);
  EXPECT_EQ(e.particles().front().age, age);
  EXPECT_TRUE(e.isPlaying());
  w.engine().clock().setScale(1);
}

TEST_F(Particles, PlayOnAwakePlaysEachTimeTheObjectIsActivated) {
  auto& o = w.scene().createInactive("Pooled");
  // playOnAwake is left at its default here, unlike in the helper; the effect still waits, because
  // its object is inactive.
  auto& e = o.addComponent<eng::ParticleEffect>();
  e.settings.burst = 3;
  EXPECT_TRUE(e.isStopped());
  o.setActive(true);
  EXPECT_TRUE(e.isPlaying());
  EXPECT_EQ(e.particleCount(), 3);
  o.setActive(false);
  EXPECT_TRUE(e.isStopped()) << "a hidden effect drops its particles";
  o.setActive(true);
  EXPECT_EQ(e.particleCount(), 3);
}

TEST_F(Particles, NeverMoreThanMaxParticles) {
  auto& e = effect("Fountain");
  e.settings.maxParticles = 8;
  e.settings.loop = true;
  e.settings.rate = 1000;
  // Over 0.2 s the rate alone asks for about 200 particles, and with a life of 5 s none dies to
  // make room, so the count rests exactly at the limit.
  e.settings.lifetimeMin = e.settings.lifetimeMax = 5;
  e.play();
  w.step(10, 0.02);
  EXPECT_EQ(e.particleCount(), 8);
}

TEST_F(Particles, WorldParticlesStayWhereTheyWereBornLocalOnesFollow) {
  auto& world = effect("Blood");
  auto& local = effect("Flash");
  for (auto* e : {&world, &local}) {
    // With no speed of their own, the particles can change place only through the move of their
    // effect, so exact positions can be compared.
    e->settings.speedMin = e->settings.speedMax = 0;
    e->settings.burst = 1;
  }
  local.settings.space = eng::ParticleSpace::Local;
  world.play();
  local.play();
  // The move comes after play, so both bursts were born at the origin.
  world.transform().setPosition({5, 0, 0});
  local.transform().setPosition({5, 0, 0});
  w.step();
  EXPECT_EQ(world.worldPosition(world.particles().front()), eng::Vec3(0));
  EXPECT_EQ(local.worldPosition(local.particles().front()), eng::Vec3(5, 0, 0));
}

TEST_F(Particles, ColourAndSizeRunFromBirthToDeath) {
  auto& e = effect("Fade");
  e.settings.startColor = {1, 1, 1, 1};
  e.settings.endColor = {1, 1, 1, 0};
  e.settings.startSize = 1;
  e.settings.endSize = 3;
  e.settings.lifetimeMin = e.settings.lifetimeMax = 1;
  e.play();
  // 25 steps of 0.02 s are 0.5 s of a 1 s life: alpha goes from 1 to 0.5 and size from 1 to 2.
  w.step(25, 0.02);  // half way
  const auto& p = e.particles().front();
  EXPECT_NEAR(e.colorOf(p).a, 0.5f, 1e-3);
  EXPECT_NEAR(e.sizeOf(p), 2, 1e-3);
}

TEST(ParticlePresets, StockEffectsExistByNameAndEmit) {
  eng::TestWorld w;
  // The last two names differ only in their first letter's case; both must be found.
  for (const char* name : {"MuzzleFlash", "Impact", "Blood", "Explosion", "Smoke", "smoke"}) {
    auto& e = w.scene().create(name).addComponent<eng::ParticleEffect>();
    ASSERT_TRUE(e.applyPreset(name)) << name;
    e.play();
    w.step(5, 0.02);
    EXPECT_GT(e.particleCount(), 0) << name;
    EXPECT_LE(e.particleCount(), e.settings.maxParticles) << name;
  }
  auto& e = w.scene().create("Odd").addComponent<eng::ParticleEffect>();
  // Kept to show that an unknown name leaves the settings as they were.
  const float before = e.settings.duration;
  EXPECT_FALSE(e.applyPreset("Confetti"));
  EXPECT_EQ(e.settings.duration, before);
  EXPECT_TRUE(w.log().contains("Unknown particle preset \"Confetti\""));
}

}  // namespace
