// Noises: the spheres an AudioTarget makes, how zombies hear them, the enabler's order and the
// spinning indicator.
#include <string>

#include "ZombieFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "zombies/AudioTarget.h"
#include "zombies/AudioTargetEnabler.h"
#include "zombies/SimpleRotation.h"
#include "zombies/SpawnHelper.h"

namespace zombietest {
namespace {

// Makes noises and follows them from the sphere to the zombie that walks there. Each
// EnableAudioTarget call hangs a new sphere under the noise maker; it starts at AudioRange as an
// "AwarenessTrigger", shrinks to almost nothing within 0.4 s and stays behind as a "Destination",
// where the walk ends. Zombies notice a sphere only as frames are stepped, so the tests run a few
// before they look. The last tests cover the enabler, which fires a list of noise makers in turn,
// and its rotating indicators.
class Noise : public ZombieWorld {
 protected:
  void SetUp() override { bake(); }

  // The range is set before the noise is fired, because the sphere takes its starting radius from
  // it.
  AudioTarget& noiseMaker(eng::Vec3 at, float range = 5) {
    eng::SceneObject& o = world.scene().create("Noise Maker");
    o.transform().setPosition(at);
    auto& t = o.addComponent<AudioTarget>();
    t.AudioRange = range;
    return t;
  }
  // Counts all children as spheres, so nothing else may be parented to the noise maker.
  static std::vector<eng::SceneObject*> spheres(AudioTarget& t) {
    std::vector<eng::SceneObject*> out;
    for (eng::Transform* c : t.transform().children()) out.push_back(&c->object());
    return out;
  }
};

TEST_F(Noise, EveryCallMakesANewSphereThatBecomesADestination) {
  AudioTarget& t = noiseMaker({0, 0, 0}, 4);
  t.EnableAudioTarget();
  t.EnableAudioTarget();
  std::vector<eng::SceneObject*> made = spheres(t);
  ASSERT_EQ(made.size(), 2u);
  for (eng::SceneObject* s : made) {
    EXPECT_EQ(s->name, "AwarenessTrigger");
    EXPECT_EQ(s->tag, "AwarenessTrigger");
    EXPECT_EQ(s->layer(), layerOf("AwarenessTrigger"));
    EXPECT_FLOAT_EQ(s->getComponent<eng::SphereCollider>()->radius(), 4);
  }
  // A quarter of the way into the 0.4 s checked here, the radius has to lie strictly between 0 and
  // 4: the sphere shrinks gradually.
  run(0.1);
  const float shrinking = made[0]->getComponent<eng::SphereCollider>()->radius();
  EXPECT_LT(shrinking, 4.0f);
  EXPECT_GT(shrinking, 0.0f);
  run(0.3);
  for (eng::SceneObject* s : spheres(t)) {
    EXPECT_EQ(s->name, "Destination");
    EXPECT_EQ(s->tag, "Destination");
    EXPECT_EQ(s->layer(), layerOf("Destination"));
    EXPECT_LT(s->getComponent<eng::SphereCollider>()->radius(), 0.01f);
  }
}

TEST_F(Noise, ANoiseIsHeardAndTheZombieWalksToItsSpot) {
  MorviZombieStateManager& z = spawn({0, 0, 0}, [](MorviZombieStateManager& m) { m.sightBehaviour.targetMask = 0; });
  run(0.1);
  // About 12.7 units from the zombie, sqrt(9 * 9 + 9 * 9), and so well beyond the range of 6.
  // AudioRange alone does not decide who hears a noise.
  AudioTarget& t = noiseMaker({-9, 0, -9}, 6);
  t.EnableAudioTarget();
  run(2 * kDt);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Chasing);
  EXPECT_EQ(z.chaseBehaviour.currentChasingTargetTag, "AwarenessTrigger");
  ASSERT_TRUE(runUntil([&] { return z.currentZombieState == ZombieStates::Idle; }, 40));
  EXPECT_LT(flatDistance(z.transform().position(), t.transform().position()), 1.2f)
      << "the spent sphere ended the walk where the noise was";
}

TEST_F(Noise, ANoiseIsIgnoredWhileChasingThePlayer) {
  MorviZombieStateManager& z = spawn({0, 0, 0}, [](MorviZombieStateManager& m) { m.sightBehaviour.targetMask = 0; });
  eng::SceneObject& p = world.scene().create("Player Stand-in");
  p.tag = "Player";
  p.transform().setPosition({0, 0, 30});
  z.chaseBehaviour.currentChasingTargetTag = "Player";
  z.chaseBehaviour.targetPosition.reset(&p);
  z.currentZombieState = ZombieStates::Chasing;
  noiseMaker({6, 0, 0}).EnableAudioTarget();
  run(3 * kDt);
  EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), &p);
}

TEST_F(Noise, AWaveZombieHearsNothing) {
  eng::SceneObject& target = world.scene().create("Spawner Target");
  target.transform().setPosition({0, 0, 15});
  MorviZombieStateManager& z = spawn({0, 0, 0}, [&](MorviZombieStateManager& m) {
    m.sightBehaviour.targetMask = 0;
    // The helper and its target are in place while the zombie is being spawned, so it starts out
    // chasing that target.
    m.object().addComponent<SpawnHelper>().Target.reset(&target);
  });
  noiseMaker({-6, 0, 0}).EnableAudioTarget();
  run(3 * kDt);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Chasing);
  EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), &target);
  // Still empty: hearing the noise would have written "AwarenessTrigger" here.
  EXPECT_EQ(z.chaseBehaviour.currentChasingTargetTag, "");
}

TEST_F(Noise, TheEnablerAdvancesBeforeFiringAndSkipsEmptyEntries) {
  AudioTarget& a = noiseMaker({0, 0, 0});
  AudioTarget& b = noiseMaker({5, 0, 0});
  // Created inactive so that the targets and indicators can be filled in before the enabler wakes
  // and switches the indicators off.
  eng::SceneObject& root = world.scene().createInactive("Enabler");
  auto& enabler = root.addComponent<AudioTargetEnabler>();
  std::vector<zombies::SimpleRotation*> spinners;
  for (int k = 0; k < 3; ++k) {
    eng::SceneObject& s = world.scene().create("Indicator " + std::to_string(k), &root.transform());
    spinners.push_back(&s.addComponent<zombies::SimpleRotation>());
    enabler.Indicators.emplace_back(spinners.back());
  }
  enabler._targets = {eng::Ref<AudioTarget>(&a), eng::Ref<AudioTarget>(&b), eng::Ref<AudioTarget>()};
  root.setActive(true);
  for (auto* s : spinners) EXPECT_FALSE(s->enabled()) << "indicators stop when it wakes";

  // The index moves first, from 0 to 1, so the first call fires b and not a.
  enabler.EnableTarget();
  EXPECT_EQ(enabler.i, 1);
  EXPECT_EQ(spheres(b).size(), 1u);
  EXPECT_TRUE(spinners[1]->enabled());

  enabler.EnableTarget();  // the empty entry: nothing fires, the indicators stay
  EXPECT_EQ(enabler.i, 2);
  EXPECT_TRUE(spinners[1]->enabled());

  // From the last entry, 2, the index wraps to 0, so a gets its turn at last. The indicator of the
  // last target that fired goes off as the new one comes on.
  enabler.EnableTarget();
  EXPECT_EQ(enabler.i, 0);
  EXPECT_EQ(spheres(a).size(), 1u);
  EXPECT_TRUE(spinners[0]->enabled());
  EXPECT_FALSE(spinners[1]->enabled());
}

TEST_F(Noise, AnEmptyEnablerDoesNothing) {
  eng::SceneObject& root = world.scene().create("Enabler");
  auto& enabler = root.addComponent<AudioTargetEnabler>();
  enabler.EnableTarget();
  // With no targets there is nothing to advance to or wrap around, so the index has to stay put.
  EXPECT_EQ(enabler.i, 0);
}

TEST_F(Noise, TheIndicatorAddsItsSpeedToTheYawEveryFrame) {
  eng::SceneObject& o = world.scene().create("Indicator");
  o.transform().setEulerAngles({10, 0, 0});
  o.addComponent<zombies::SimpleRotation>().rotationSpeed = 3;
  world.step(5, kDt);
  // The speed counts per frame, not per second: 5 frames of 3 degrees make 15, whatever kDt is.
  // The pitch of 10 must survive the added yaw.
  EXPECT_NEAR(o.transform().eulerAngles().y, 15, 1e-3);
  EXPECT_NEAR(o.transform().eulerAngles().x, 10, 1e-3);
}

}  // namespace
}  // namespace zombietest
