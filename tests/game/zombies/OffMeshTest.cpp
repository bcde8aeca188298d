// Crossing off-mesh links: the height curve and the link's animation, a death in mid-crossing,
// and links that name no animation or have no crossing time.
#include <cmath>
#include <string>

#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/nav/NavLink.h"
#include "engine/scene/Scene.h"
#include "level/GameControllerScript.h"
#include "zombies/OffMeshLinkIdentifier.h"

namespace zombietest {
namespace {

// The wall, the link's ends and the distance checks are all measured from this z. With 5 the link
// runs from z = 3.9 to z = 6.1.
constexpr float kWallZ = 5;

class OffMesh : public ZombieWorld {
 protected:
  // A waist-high wall across the floor with one link over it at x = 0.
  void build(bool identified) {
    // The wall has to span the whole walkable width. With a gap at either end the agent could walk
    // round it and never take the link.
    wall({0, 0.6f, kWallZ}, {40, 1.2f, 0.4f});
    eng::SceneObject& link = world.scene().create("Vault Link");
    auto& l = link.addComponent<eng::NavLink>();
    l.startPoint = {0, 0, kWallZ - 1.1f};
    l.endPoint = {0, 0, kWallZ + 1.1f};
    l.width = 1.2f;
    // Without the identifier the link names no animator bool, which is the case the test of an
    // immediate crossing needs.
    if (identified) {
      auto& id = link.addComponent<OffMeshLinkIdentifier>();
      id.startBoolName = "Vault";
      id.endBoolName = "Vault";
    }
    // Baking comes last, because the wall and the link have to be in the scene by then.
    bake();
  }
  // A zombie that sees nothing and chases a marker on the far side of the wall.
  MorviZombieStateManager& crosser(const std::function<void(MorviZombieStateManager&)>& more = {}) {
    // The caller's changes run after the masks are zeroed, so a test can still override anything
    // set here.
    MorviZombieStateManager& z = spawn({0, 0, 1}, [&](MorviZombieStateManager& m) {
      m.sightBehaviour.targetMask = 0;
      m.attackBehaviour.targetMask = 0;
      if (more) more(m);
    });
    eng::SceneObject& goal = world.scene().create("Goal");
    goal.tag = "Player";
    goal.transform().setPosition({0, 0, 12});
    // Tag, target and state are set by hand and together, since with both masks at 0 no scan will
    // start the chase.
    z.chaseBehaviour.currentChasingTargetTag = "Player";
    z.chaseBehaviour.targetPosition.reset(&goal);
    z.currentZombieState = ZombieStates::Chasing;
    return z;
  }
};

TEST_F(OffMesh, TheZombieVaultsAlongTheCurveWithTheLinksAnimation) {
  build(true);
  MorviZombieStateManager& z = crosser();
  ASSERT_TRUE(runUntil([&] { return z.offmeshBehaviour.isTraversing; }, 20));
  // This flag is true while the crossing runs and false again after it, so it does not mean that a
  // crossing has been completed.
  EXPECT_TRUE(z.offmeshBehaviour.hasTraversed);
  EXPECT_TRUE(z._animator->getBool("Vault"));
  EXPECT_EQ(z.offmeshBehaviour.currentAnimatorBool, "Vault");
  // The test sets no crossing time, so 1.5 comes from the zombie's own setup and this check
  // changes with it.
  EXPECT_FLOAT_EQ(z.offmeshBehaviour.currentTransitDuration, 1.5f);

  float highest = 0;
  // Stepping one frame at a time catches the highest point, which a single longer run would pass
  // over.
  while (z.offmeshBehaviour.isTraversing) {
    world.step(1, kDt);
    highest = std::max(highest, z.transform().position().y);
  }
  // The wall is 1.2 high, so 1.3 can only be reached by being lifted clear of its top.
  EXPECT_GT(highest, 1.3f) << "raised by the curve over the wall";
  EXPECT_FALSE(z.offmeshBehaviour.hasTraversed);
  EXPECT_FALSE(z._animator->getBool("Vault"));
  // z = 5.5 lies beyond the wall's far face at 5.2 but short of the link's end at 6.1.
  EXPECT_GT(z.transform().position().z, kWallZ + 0.5f);
  EXPECT_FALSE(z.Locomotion.MorviAgent->isOnOffMeshLink());
  run(1);
  // z = 6.2 is just past the link's end, so a zombie that merely stands where the crossing put it
  // down fails here.
  EXPECT_GT(z.transform().position().z, kWallZ + 1.2f) << "the agent walks on after the link";
}

TEST_F(OffMesh, AZombieThatDiesOnALinkFinishesTheCrossingDeadAndCountsOnce) {
  build(true);
  // The level is made before the zombie, so that the zombie can count itself in TotalEnemies.
  GameControllerScript& gc = level();
  MorviZombieStateManager& z = crosser();
  ASSERT_EQ(gc.TotalEnemies, 1);
  ASSERT_TRUE(runUntil([&] { return z.offmeshBehaviour.isTraversing; }, 20));
  // Half a second is about a third of the 1.5 crossing, so the death falls well inside it.
  run(0.5);
  z.ZombieHealthStats.onDamage(1000);
  world.step(1, kDt);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Die);
  EXPECT_NE(z.object().getComponent<eng::NavMeshAgent>(), nullptr) << "kept until the crossing ends";

  ASSERT_TRUE(runUntil([&] { return !z.offmeshBehaviour.isTraversing; }, 3));
  EXPECT_GT(z.transform().position().z, kWallZ + 0.5f) << "the crossing motion finished";
  run(2);
  EXPECT_EQ(z.object().getComponent<eng::NavMeshAgent>(), nullptr) << "removed once across";
  z.chaseBehaviour.clearChase();  // a free chase takes any candidate, unless dead
  z.chaseBehaviour.CanChaseThisTarget(&world.scene().create("Lure"));
  EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), nullptr);
  run(1);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Die);
  // The kill is counted last, after the crossing, the agent's removal and the refused lure, so a
  // second count from any of them would show.
  EXPECT_EQ(gc.EnemiesKilled, 1);
}

TEST_F(OffMesh, ALinkWithoutIdentifierOrCrossingTimeIsCrossedAtOnce) {
  build(false);
  // The empty table takes away the crossing time, on top of the identifier that build(false)
  // leaves out.
  MorviZombieStateManager& z = crosser([](MorviZombieStateManager& m) { m.offmeshBehaviour.OffMeshAreas.clear(); });
  ASSERT_TRUE(runUntil([&] { return z.transform().position().z > kWallZ + 0.5f; }, 20));
  // The run lasts many frames, so a count of 1 also proves that the warning is not repeated on
  // each of them.
  EXPECT_EQ(world.log().count("has no OffMeshLinkIdentifier"), 1);
  EXPECT_EQ(world.log().count("has no crossing time"), 1);
  // Dividing by a crossing time of zero would give a position that is not finite.
  EXPECT_TRUE(eng::mathx::finite(z.transform().position()));
  EXPECT_FALSE(z.offmeshBehaviour.isTraversing);
  EXPECT_FALSE(z.offmeshBehaviour.hasTraversed);
}

TEST_F(OffMesh, AnUnknownParameterKeepsTheLastCurveAndDuration) {
  build(true);
  MorviZombieStateManager& z = crosser([](MorviZombieStateManager& m) {
    // The only row is for "Climb" while the link asks for "Vault", so no row matches. A duration
    // of 0.8 would mean that the wrong row was used, and 0.6 that the preset value was kept.
    m.offmeshBehaviour.OffMeshAreas = {OffmeshLinksAreas{"Climb", eng::Curve::constant(0.5f), 0.8f}};
    m.offmeshBehaviour.currentTransitDuration = 0.6f;
  });
  ASSERT_TRUE(runUntil([&] { return z.offmeshBehaviour.isTraversing; }, 20));
  EXPECT_EQ(world.log().count("No OffMeshAreas entry for the link parameter \"Vault\""), 1);
  EXPECT_FLOAT_EQ(z.offmeshBehaviour.currentTransitDuration, 0.6f);
  ASSERT_TRUE(runUntil([&] { return !z.offmeshBehaviour.isTraversing; }, 2));
}

}  // namespace
}  // namespace zombietest
