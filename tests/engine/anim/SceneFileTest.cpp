// The module's components as scene files write them: a zombie with its skeleton and controller,
// a disabled path mover started later, a door's clip player.
#include "AnimFixture.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/PathMover.h"
#include "engine/anim/ProceduralSkeleton.h"
#include "engine/core/Math.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Scene.h"

namespace animtest {
namespace {

// Walker names Path/A and Path/B although the Path object comes after it in the text, so the
// mover's points have to resolve however the objects are ordered.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Walker", "position": [0, 0, 0],
      "components": [
        { "type": "ProceduralSkeleton", "kind": "Humanoid", "skin": [0.5, 0.6, 0.4, 1] },
        { "type": "Animator", "controller": "Zombie", "applyRootMotion": false },
        { "type": "PathMover", "enabled": false, "points": ["Path/A", "Path/B"], "speed": 1, "loop": false }
      ] },
    { "name": "Path", "children": [ { "name": "A", "position": [0, 0, 1] }, { "name": "B", "position": [1, 0, 1] } ] },
    { "name": "Door", "components": [ { "type": "ClipPlayer", "clips": ["Door Open", "Door Close"],
                                        "playAutomatically": false } ] }
  ]
})";

class SceneFiles : public AnimWorld {};

TEST_F(SceneFiles, AnimatedObjectsLoadFromAScene) {
  const eng::LoadResult r = eng::loadSceneText(world.scene(), kScene, "Anim.json");
  // The error text is printed on failure, and the assertion stops the test before it looks up
  // objects that were not loaded.
  ASSERT_TRUE(r.ok) << r.error;
  eng::SceneObject* walker = world.scene().find("Walker");
  ASSERT_NE(walker, nullptr);
  auto* animator = walker->getComponent<eng::Animator>();
  auto* mover = walker->getComponent<eng::PathMover>();
  ASSERT_TRUE(animator && mover);
  EXPECT_NEAR(walker->getComponent<eng::ProceduralSkeleton>()->skin.g, 0.6f, 1e-6);
  // No frame has run yet, so the bones must exist, and be active, as soon as loading is done.
  ASSERT_NE(animator->getBoneTransform(eng::HumanBone::Head), nullptr);
  EXPECT_TRUE(animator->getBoneTransform(eng::HumanBone::Head)->object().activeInHierarchy());

  animator->setFloat("Vertical", 1);
  // The walker stays in place for two reasons: the mover is disabled, and applyRootMotion is false
  // although Vertical now asks for movement.
  world.run(1, 0.25);
  EXPECT_EQ(animator->currentStateName(), "Locomotion");
  EXPECT_EQ(walker->transform().position(), eng::Vec3(0)) << "the mover starts disabled";

  mover->setEnabled(true);
  // From the origin to A is 1 unit and from A to B another, so two seconds at speed 1 are enough.
  // With loop off the mover then stays at B and reports its end.
  world.run(2, 0.25);
  EXPECT_LT(eng::mathx::distance(walker->transform().position(), {1, 0, 1}), 1e-4f);
  EXPECT_TRUE(mover->reachedEnd());

  auto* door = world.scene().find("Door")->getComponent<eng::ClipPlayer>();
  ASSERT_NE(door, nullptr);
  // playAutomatically is false in the scene, so the second that has already run must not have
  // started the clip.
  EXPECT_FALSE(door->isPlaying());
  door->play("Door Open");
  world.run(1.25, 0.25);
  EXPECT_NEAR(eng::mathx::eulerOf(door->transform().localRotation()).y, 90, 1e-3);
}

}  // namespace
}  // namespace animtest
