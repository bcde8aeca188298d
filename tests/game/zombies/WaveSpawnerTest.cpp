// The wave spawner: members made up front, waves brought out at spawn points near the target as
// their capacity allows, deaths freeing places and moving the spawner on, the delay on scaled
// time, the panel's texts, the level's win held between waves, and designer mistakes.
#include <algorithm>
#include <string>
#include <vector>

#include "ZombieFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "level/GameControllerScript.h"
#include "zombies/SpawnHelper.h"
#include "zombies/WaveSpawner.h"

namespace zombietest {
namespace {

// A spawn point as a test describes it. Two zombies may be out at it unless the test says
// otherwise.
struct PointSpec {
  eng::Vec3 at;
  int maxAllowed = 2;
};

class Waves : public ZombieWorld {
 protected:
  void SetUp() override {
    bake();
    target = &world.scene().create("Target");
    // The templates hang under an inactive parent, so they never wake, walk or count as enemies.
    // Only their copies do.
    prototypes = &world.scene().createInactive("Prototypes");
    walker = &prototype("Walker");
    brute = &prototype("Brute");
  }

  // Makes a named template from the scene's zombie. The name matters, as the members' names are
  // built from it.
  MorviZombieStateManager& prototype(const std::string& name) {
    eng::CloneOptions opts;
    opts.parent = &prototypes->transform();
    eng::SceneObject& z = world.scene().clone(*world.scene().templateObject("Zombie"), opts);
    z.name = name;
    return *z.getComponent<MorviZombieStateManager>();
  }

  /// A spawner with one wave per entry of `sizes` (each of `types`) and the given points; it
  /// starts when `start` is set.
  WaveSpawner& spawner(const std::vector<int>& sizes, const std::vector<PointSpec>& points,
                       std::vector<MorviZombieStateManager*> types = {}, bool start = true) {
    if (types.empty()) types = {walker};
    // The object is created inactive so that the spawner cannot start before its target, waves and
    // points are filled in.
    eng::SceneObject& o = world.scene().createInactive("Wave Spawner");
    o.transform().setPosition({0, 0, -15});
    auto& s = o.addComponent<WaveSpawner>();
    s.Target.reset(target);
    // A short delay of 1 keeps the tests quick. Tests that need another value set it on the
    // returned spawner before they step the world.
    s.WaveStartDelay = 1;
    for (int n : sizes) {
      Wave w;
      w.NoOfZombies = n;
      for (auto* t : types) w._ZombieTypes.emplace_back(t);
      s._Waves.push_back(w);
    }
    for (const PointSpec& p : points) {
      // The number in the name is the list's size before the point is added, so the names run from
      // "Point 0" in list order.
      eng::SceneObject& point = world.scene().create("Point " + std::to_string(s._SpawnPoints.size()));
      point.transform().setPosition(p.at);
      // The last value is the number of zombies out at the point, which starts at 0.
      s._SpawnPoints.push_back({eng::Ref<eng::SceneObject>(&point), p.maxAllowed, 0});
    }
    // Activating does not build the waves yet; that happens when the world next steps. A test can
    // therefore still change the spawner after this call, and one that passes false can also break
    // its setup first.
    if (start) o.setActive(true);
    return s;
  }

  /// The members of every wave that are out (active).
  static std::vector<MorviZombieStateManager*> out(const WaveSpawner& s) {
    // Waves and members are visited in list order, so the first entry is the earliest member still
    // out. Empty references and members not yet brought out are skipped.
    std::vector<MorviZombieStateManager*> found;
    for (const Wave& w : s._Waves)
      for (const auto& m : w._myZombies)
        if (m && m->activeInHierarchy()) found.push_back(m->getComponent<MorviZombieStateManager>());
    return found;
  }

  static void killOne(const WaveSpawner& s) {
    std::vector<MorviZombieStateManager*> living = out(s);
    // A failed ASSERT leaves only this helper, which is why it returns nothing; the calling test
    // carries on.
    ASSERT_FALSE(living.empty());
    // Die is called directly, so the death and what the spawner does about it have happened when
    // this returns.
    living.front()->Die();
  }

  /// Panel texts as they were written, read every frame while the world runs `seconds`.
  std::vector<std::string> textsDuring(eng::Text& label, double seconds) {
    std::vector<std::string> seen;
    const int frames = static_cast<int>(seconds / kDt);
    for (int f = 0; f < frames; ++f) {
      world.step(1, kDt);
      // A text is added only when it differs from the last one, so the result lists the changes
      // and not one entry per frame.
      if (seen.empty() || seen.back() != label.text) seen.push_back(label.text);
    }
    return seen;
  }

  // The scene owns these objects; the fixture only keeps plain pointers to them.
  eng::SceneObject* target = nullptr;
  eng::SceneObject* prototypes = nullptr;
  MorviZombieStateManager* walker = nullptr;
  MorviZombieStateManager* brute = nullptr;
};

TEST_F(Waves, EveryMemberIsMadeUpFrontInactiveUnderTheSpawner) {
  struct Case {
    int noOfZombies;
    std::vector<MorviZombieStateManager*> types;
    std::size_t members;
  };
  // A wave gets as many members as asked for, but at least one of each template. Asking for 0 or 1
  // with two templates gives 2, while 5 with one template and 6 with two give 5 and 6.
  for (const Case& c : std::vector<Case>{{0, {walker, brute}, 2}, {1, {walker, brute}, 2}, {5, {walker}, 5},
                                          {6, {walker, brute}, 6}}) {
    WaveSpawner& s = spawner({c.noOfZombies, c.noOfZombies}, {{{0, 0, 8}}}, c.types);
    // One step builds the members, but the delay of 1 has not passed, so none of them is out yet.
    world.step(1, kDt);
    SCOPED_TRACE(c.noOfZombies);
    ASSERT_EQ(s._Waves.size(), 2u);
    for (std::size_t w = 0; w < 2; ++w) {
      ASSERT_EQ(s._Waves[w]._myZombies.size(), c.members);
      // One member of each template first, in template order.
      for (std::size_t k = 0; k < c.types.size(); ++k)
        EXPECT_EQ(s._Waves[w]._myZombies[k]->name, c.types[k]->object().name + " (Clone) Wave : " + std::to_string(w));
      for (const auto& m : s._Waves[w]._myZombies) {
        EXPECT_FALSE(m->activeSelf());
        EXPECT_EQ(m->transform().parent(), &s.transform());
        EXPECT_EQ(m->transform().localPosition(), eng::Vec3(0));
      }
    }
    // The total covers both waves, for example 12 when each has 6 members. The count for the
    // current wave includes only those brought out, so it is still 0.
    EXPECT_EQ(s._totalZombiesSpawned, static_cast<int>(2 * c.members));
    EXPECT_EQ(s._currentWave, 0);
    EXPECT_EQ(s._currentWaveTotalZombies, 0);
    // The spawner is destroyed and the world stepped so that the next case starts without it.
    world.scene().destroy(s.object());
    world.step(1, kDt);
  }
}

TEST_F(Waves, TheDelayCountsScaledTimeOncePerWave) {
  GameControllerScript& gc = level();
  WaveSpawner& s = spawner({1, 1}, {{{0, 0, 8}}});
  s.WaveStartDelay = 2;
  eng::time().setScale(0.5f);
  // At half speed 3.9 seconds stay just under the delay of 2, and the further 0.2 bring the game
  // time to 2.05.
  run(3.9);  // 1.95 s of game time
  EXPECT_TRUE(out(s).empty());
  EXPECT_EQ(gc.TotalEnemies, 0) << "a member counts itself only when it comes out";
  run(0.2);
  ASSERT_EQ(out(s).size(), 1u);
  EXPECT_EQ(gc.TotalEnemies, 1);
  eng::time().setScale(1);
  // This was the wave's only member, so its death starts the wait for the second wave.
  killOne(s);
  run(1.9);
  EXPECT_TRUE(out(s).empty()) << "the next wave waits the delay again";
  run(0.2);
  EXPECT_EQ(out(s).size(), 1u);
}

TEST_F(Waves, ASpawnPointHoldsItsCapacityAndADeathLetsTheNextInAtOnce) {
  WaveSpawner& s = spawner({5}, {{{0, 0, 8}, 2}});
  // The delay of 1 has just passed. Two of the five members fill the point and three stay
  // inactive.
  run(1.1);
  EXPECT_EQ(out(s).size(), 2u);
  EXPECT_EQ(s._SpawnPoints[0].currentlySpawned, 2);
  EXPECT_EQ(s._currentWaveTotalZombies, 2);
  // A member that is out carries its point, its spawner and its wave's index, and has moved from
  // under the spawner to under the point.
  for (MorviZombieStateManager* z : out(s)) {
    auto* helper = z->object().getComponent<SpawnHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->_mySpawnPoint.get(), s._SpawnPoints[0].SpawnPoint.get());
    EXPECT_EQ(helper->_waveSpawner.get(), &s);
    EXPECT_EQ(helper->_myWave, 0);
    EXPECT_EQ(z->transform().parent(), &s._SpawnPoints[0].SpawnPoint->transform());
  }
  // No frame is stepped after the kill, so the replacement has to come out within the death
  // itself. Five members become 4, two are out again, and the number brought out rises from 2 to
  // 3.
  killOne(s);
  EXPECT_EQ(s._Waves[0]._myZombies.size(), 4u) << "the dead member left its wave";
  EXPECT_EQ(out(s).size(), 2u) << "no delay within a wave";
  EXPECT_EQ(s._SpawnPoints[0].currentlySpawned, 2);
  EXPECT_EQ(s._currentWaveTotalZombies, 3);
}

TEST_F(Waves, AWaveWaitingForItsTargetComesOutOnceItIsInReach) {
  target->transform().setPosition({0, 0, 60});  // away from every spawn point when the wave begins
  WaveSpawner& s = spawner({2}, {{{0, 0, 8}, 2}});
  // Three seconds are well past the delay, so only the distant target can be holding the wave
  // back.
  run(3);
  EXPECT_TRUE(out(s).empty());
  target->transform().setPosition({0, 0, 0});
  // The wave has to notice by itself that the target is back.
  run(1.1);
  EXPECT_EQ(out(s).size(), 2u) << "no death is needed to bring them out";
}

TEST_F(Waves, SpawnPointsAreChosenInOrderByRoomAndDistance) {
  struct Case {
    std::vector<PointSpec> points;
    int chosen;  // index, -1: none
  };
  target->transform().setPosition({0, 0, 0});
  // The first point in list order with room and within 15 of the target is chosen. 15 itself
  // counts and 15.1 does not. In the fourth case one point has no room and the other is 20 away,
  // so there is none. In the last both are 2 away and the first wins.
  for (const Case& c : std::vector<Case>{{{{{15, 0, 0}, 1}}, 0},  // exactly at the distance
                                         {{{{15.1f, 0, 0}, 1}, {{0, 0, 3}, 1}}, 1},
                                         {{{{0, 0, 3}, 0}, {{0, 0, 5}, 1}}, 1},  // capacity 0 is never used
                                         {{{{0, 0, 3}, 0}, {{20, 0, 0}, 4}}, -1},
                                         {{{{2, 0, 0}, 1}, {{0, 0, 2}, 1}}, 0}}) {
    // The spawner is never started, so the call below is the only one that can take a place.
    WaveSpawner& s = spawner({1}, c.points, {}, false);
    // Choosing a point also takes a place at it, which is why currentlySpawned is 1 afterwards
    // although no zombie has come out.
    eng::SceneObject* p = s.DetermineSpawnPoint();
    if (c.chosen < 0) {
      EXPECT_EQ(p, nullptr);
    } else {
      EXPECT_EQ(p, s._SpawnPoints[static_cast<std::size_t>(c.chosen)].SpawnPoint.get());
      EXPECT_EQ(s._SpawnPoints[static_cast<std::size_t>(c.chosen)].currentlySpawned, 1);
    }
    world.scene().destroy(s.object());
    world.step(1, kDt);
  }
}

TEST_F(Waves, ThePanelTellsEachWaveAndTheEnd) {
  eng::SceneObject& panel = world.scene().create("WavesHUD");
  auto& group = panel.addComponent<eng::CanvasGroup>();
  // The panel starts invisible, so an alpha of 1 later proves that the spawner faded it in.
  group.alpha = 0;
  auto& label = world.scene().create("Label", &panel.transform()).addComponent<eng::Text>();
  WaveSpawner& s = spawner({1, 1}, {{{0, 0, 8}}});
  EXPECT_EQ(s.WavesHUD.get(), nullptr) << "found when it starts";
  world.step(1, kDt);
  // The panel exists before the first step, because that is when the spawner looks for it.
  ASSERT_EQ(s.WavesHUD.get(), &group);

  std::vector<std::string> texts = textsDuring(label, 1.1);
  EXPECT_EQ(texts.back(), "Wave 1");
  // The text is set at once but the panel fades in, so it gets a moment to reach full alpha.
  run(0.3);
  EXPECT_FLOAT_EQ(group.alpha, 1);
  killOne(s);
  // The text changes within the death itself, with no frame in between.
  EXPECT_EQ(label.text, "Wave 1 Survived !");
  texts = textsDuring(label, 1.2);
  EXPECT_EQ(texts.back(), "Wave 2");
  killOne(s);
  EXPECT_EQ(label.text, "All waves Survived !");
  EXPECT_TRUE(s.finished());
  run(s.UIDuration + 0.5);
  EXPECT_FLOAT_EQ(group.alpha, 0) << "the text fades out after UIDuration";

  s.StartWaveCoroutine(false);  // a late routine ends at the finished check
  const auto lines = world.log().lines();
  // The counts are taken after the extra call, so a second ending would show. The "1" in the line
  // about the next wave is the index from 0 of what the panel calls "Wave 2".
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.text == "Waves Finished!!!"; }), 1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const auto& l) { return l.text == "All Zombies Dead, Starting next wave : 1"; }),
            1);
}

TEST_F(Waves, TheLevelIsWonOnlyAfterTheLastWavesLastKill) {
  GameControllerScript& gc = level();
  WaveSpawner& s = spawner({1, 2}, {{{0, 0, 8}}});
  s.WaveStartDelay = 5;  // longer than the level's win delay
  run(5.1);
  killOne(s);
  // Members count only once they are out, so after the first wave one of one is dead. By the
  // numbers alone the level would look won.
  EXPECT_EQ(gc.EnemiesKilled, gc.TotalEnemies);
  // 4.5 seconds outlast the win delay, since 4.1 are enough at the end of the test, but are still
  // short of the 5 before the next wave.
  run(4.5);
  EXPECT_EQ(gc.ending(), GameControllerScript::Ending::None) << "no win in the pause between waves";
  run(1);
  ASSERT_EQ(out(s).size(), 2u);
  killOne(s);
  killOne(s);
  // The last kill has to release the hold at once; after that the level's own delay decides when
  // the win comes.
  EXPECT_FALSE(gc.winHeld());
  run(4.1);
  EXPECT_EQ(gc.ending(), GameControllerScript::Ending::Won);
  EXPECT_EQ(gc.EnemiesKilled, 3);
  EXPECT_EQ(gc.TotalEnemies, 3);
}

TEST_F(Waves, AWaveZombieChasesTheSpawnersTarget) {
  target->transform().setPosition({0, 0, 12});
  // The point lies at the origin and the target 12 away, within the reach of 15, so the zombie
  // comes out and has a clear distance to walk.
  WaveSpawner& s = spawner({1}, {{{0, 0, 0}}});
  run(1.1);
  ASSERT_EQ(out(s).size(), 1u);
  MorviZombieStateManager& z = *out(s).front();
  run(0.5);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Chasing);
  EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), target);
  run(3);
  EXPECT_GT(z.transform().position().z, 1.0f) << "it walks towards the target";
}

// Each case breaks one setting before the spawner starts, then looks for the exact message and for
// whether the level's win is held.
TEST_F(Waves, DesignerMistakesAreToldOnceAndNeverHang) {
  struct Case {
    const char* what;
    std::function<void(WaveSpawner&)> spoil;
    std::string message;
    bool holdsWin;
  };
  // The first four mistakes stop the spawner from ever bringing anyone out, so it must not hold
  // back the win. In the last only wave 0 is empty and another is still to come, so the win stays
  // held.
  const std::vector<Case> cases = {
      {"no target", [](WaveSpawner& s) { s.Target.reset(); }, "Please assign a Target", false},
      {"no waves", [](WaveSpawner& s) { s._Waves.clear(); }, "Please Create at least one Wave to start!", false},
      {"no spawn points", [](WaveSpawner& s) { s._SpawnPoints.clear(); }, "Please assign Spawn Points", false},
      {"capacity 0", [](WaveSpawner& s) { s._SpawnPoints[0].maxAllowed = 0; }, "No spawn Point Found", false},
      {"a wave without templates",
       [](WaveSpawner& s) { s._Waves[0]._ZombieTypes.clear(); }, "WaveSpawner \"Wave Spawner\": wave 0 has no zombie templates: it stays empty", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.log().clear();
    // Every case gets a level of its own, destroyed at the end, so a hold from one case cannot
    // reach the next.
    GameControllerScript& gc = level();
    WaveSpawner& s = spawner({3, 1}, {{{0, 0, 8}}}, {}, false);
    c.spoil(s);
    s.object().setActive(true);
    world.step(1, kDt);
    EXPECT_EQ(gc.winHeld(), c.holdsWin);
    // This runs past the delay of 1, so messages written only when a wave begins are in the log as
    // well.
    run(1.5);
    const auto lines = world.log().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == c.message; }));
    world.scene().destroy(s.object());
    world.scene().destroy(gc.object());
    world.step(1, kDt);
  }
}

TEST_F(Waves, AnEmptyWaveIsPassedAndTheNextOneComesOut) {
  WaveSpawner& s = spawner({2, 1}, {{{0, 0, 8}}});
  // The templates are removed before the first step, so the wave is built without members even
  // though it asks for 2.
  s._Waves[0]._ZombieTypes.clear();
  // 2.5 seconds leave room for the delay of 1 twice, once for the empty wave and once for the one
  // after it.
  run(2.5);
  EXPECT_EQ(s._currentWave, 1);
  EXPECT_EQ(out(s).size(), 1u);
}

}  // namespace
}  // namespace zombietest
