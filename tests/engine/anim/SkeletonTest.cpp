// Procedural skeletons: one object per bone at the described offsets, limb meshes through the
// factory, humanoid bone lookup, and no second skeleton on a clone.
#include <map>
#include <string>

#include "AnimFixture.h"
#include "engine/anim/ProceduralSkeleton.h"
#include "engine/anim/SkeletonBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Scene.h"

namespace animtest {
namespace {

// Counts `t` itself as well as everything below it, so a result of 1 proves that a name has no
// duplicate in the tree.
int countNamed(eng::Transform& t, const std::string& name) {
  int n = t.object().name == name ? 1 : 0;
  for (eng::Transform* c : t.children()) n += countNamed(*c, name);
  return n;
}

// Searches depth first and returns the first match, or null when there is none. It can't reveal
// duplicates, which is why the bone test also calls countNamed.
eng::Transform* findNamed(eng::Transform& t, const std::string& name) {
  if (t.object().name == name) return &t;
  for (eng::Transform* c : t.children())
    if (eng::Transform* f = findNamed(*c, name)) return f;
  return nullptr;
}

class Skeletons : public AnimWorld {
 protected:
  // The limb factory is shared by all builds, and one test installs a lambda that refers to its
  // own local map. Clearing it here keeps a later build from calling into a map that no longer
  // exists.
  void TearDown() override { eng::SkeletonBuilder::setLimbFactory({}); }
};

TEST_F(Skeletons, BonesSitWhereTheDescriptionPutsThem) {
  struct Case {
    const eng::SkeletonDesc* desc;
    const char* bone;
    eng::Vec3 world;  // with the root at the origin
  };
  // Left is negative x, right is positive x and the front is positive z. The positions are sums of
  // the offsets down the bone chain, read in world space.
  const Case cases[] = {
      {&eng::SkeletonDesc::humanoid(), "Head", {0, 1.6f, 0}},
      {&eng::SkeletonDesc::humanoid(), "LeftHand", {-0.22f, 0.93f, 0}},
      {&eng::SkeletonDesc::humanoid(), "RightFoot", {0.10f, 0.06f, 0}},
      {&eng::SkeletonDesc::quadruped(), "FrontRightPaw", {0.09f, 0.04f, 0.24f}},
      {&eng::SkeletonDesc::quadruped(), "BackLeftPaw", {-0.09f, 0.04f, -0.30f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.desc->name) + " " + c.bone);
    auto& root = world.scene().create("Body");
    eng::SkeletonBuilder::build(root, *c.desc);
    eng::Transform* bone = findNamed(root.transform(), c.bone);
    ASSERT_NE(bone, nullptr);
    EXPECT_NEAR(eng::mathx::distance(bone->position(), c.world), 0, 1e-5f);
    EXPECT_EQ(countNamed(root.transform(), c.bone), 1);
    // Removes this body before the next case builds another one with the same name.
    world.scene().destroyImmediate(root);
  }
}

TEST_F(Skeletons, EveryLimbGoesThroughTheFactoryAndTheAnimatorFindsHumanBones) {
  // Keyed by bone name, and emplace keeps the first entry, so the size counts distinct bones that
  // were given a limb.
  std::map<std::string, eng::LimbShape> made;
  eng::SkeletonBuilder::setLimbFactory(
      [&](eng::SceneObject& bone, const eng::LimbShape& s, const eng::Color&) { made.emplace(bone.name, s); });
  auto& root = world.scene().create("Zombie");
  // The animator is added before the bones exist, so its lookup has to find a skeleton that is
  // built later.
  auto& a = root.addComponent<eng::Animator>();
  eng::SkeletonBuilder::build(root, eng::SkeletonDesc::humanoid(), eng::SkeletonStyle::zombie());
  EXPECT_EQ(made.size(), eng::SkeletonDesc::humanoid().bones.size());
  EXPECT_EQ(made.at("Head").mesh, "sphere");
  // Count marks the end of the enum and is not a bone, so the loop stops before it.
  for (int b = 0; b < static_cast<int>(eng::HumanBone::Count); ++b) {
    const auto bone = static_cast<eng::HumanBone>(b);
    SCOPED_TRACE(std::string(eng::humanBoneName(bone)));
    ASSERT_NE(a.getBoneTransform(bone), nullptr);
    EXPECT_EQ(a.getBoneTransform(bone)->object().name, eng::humanBoneName(bone));
  }
}

TEST_F(Skeletons, AClonedCharacterKeepsOneSkeleton) {
  auto& tmpl = world.scene().createInactive("Dog");
  auto& skel = tmpl.addComponent<eng::ProceduralSkeleton>();
  skel.kind = "Quadruped";
  // Built by hand while the template is inactive, so the clone already carries the bones.
  // Activating the clone must then not build a second set beside them.
  skel.build();
  auto& copy = world.scene().clone(tmpl);
  copy.setActive(true);
  EXPECT_EQ(countNamed(copy.transform(), "Hips"), 1);
  EXPECT_EQ(countNamed(copy.transform(), "Tail"), 1);
  // The whole skeleton hangs from one child of the root; a second skeleton would add another.
  EXPECT_EQ(copy.transform().childCount(), 1);
}

}  // namespace
}  // namespace animtest
