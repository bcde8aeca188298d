// The pose an animator writes: offsets from each bone's rest pose, upper layers over the bones of
// their mask by weight, and a disabled animator holding its last pose.
#include "AnimFixture.h"
#include "engine/core/Math.h"
#include "engine/scene/Scene.h"

namespace animtest {
namespace {

// "Arm" is raised 40 degrees by "L Raise"; "Leg" is bent 20 degrees by "L Stance". The rig's
// arm sits under "Torso", which the upper layer's mask names.
void addLayerClips() {
  auto& lib = eng::ClipLibrary::get();
  lib.add(eng::ClipBuilder("L Stance", 1, true).swing("Leg", {20, 0, 0}, {}).swing("Arm", {}, {}).build());
  lib.add(eng::ClipBuilder("L Raise", 1, true).swing("Arm", {-40, 0, 0}, {}).swing("Leg", {-60, 0, 0}, {}).build());
}

const char* kLayered = R"({ "parameters": [ { "name": "Raise", "type": "bool" } ],
  "layers": [
    { "name": "Base", "states": [ { "name": "Stand", "clip": "L Stance" } ] },
    { "name": "Upper", "mask": ["Torso"], "states": [
        { "name": "Empty", "transitions": [ { "to": "Raise", "when": ["Raise"] } ] },
        { "name": "Raise", "clip": "L Raise" } ] } ] })";

class Poses : public AnimWorld {
 protected:
  Poses() { addLayerClips(); }
  eng::Animator& body() {
    auto& root = world.scene().create("Body");
    auto& torso = world.scene().create("Torso", &root.transform());
    auto& arm = world.scene().create("Arm", &torso.transform());
    arm.transform().setLocalPosition({-0.2f, 0.3f, 0});
    world.scene().create("Leg", &root.transform());
    auto& a = root.addComponent<eng::Animator>();
    a.setController(controller(kLayered));
    return a;
  }
  static float pitch(eng::Animator& a, const char* bone) {
    const float x = eng::mathx::eulerOf(a.findBone(bone)->localRotation()).x;
    return x > 180 ? x - 360 : x;
  }
};

TEST_F(Poses, UpperLayersOverrideOnlyTheirMaskByWeight) {
  struct Case {
    const char* what;
    bool raise;
    float weight;
    float arm, leg;
  };
  const Case cases[] = {
      {"upper layer playing nothing", false, 1, 0, 20},
      {"upper layer at full weight", true, 1, -40, 20},
      {"upper layer at half weight", true, 0.5f, -20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& a = body();
    a.setBool("Raise", c.raise);
    a.setLayerWeight(1, c.weight);
    step(2);
    EXPECT_NEAR(pitch(a, "Arm"), c.arm, 1e-2);
    EXPECT_NEAR(pitch(a, "Leg"), c.leg, 1e-2) << "outside the mask the base layer keeps the leg";
    EXPECT_EQ(a.findBone("Arm")->localPosition(), eng::Vec3(-0.2f, 0.3f, 0)) << "the rest position stays";
    world.scene().destroyImmediate(a.object());
  }
}

TEST_F(Poses, ADisabledAnimatorHoldsItsPose) {
  auto& a = rig(R"({ "layers": [ { "states": [ { "name": "Walk", "clip": "T Walk" } ] } ] })");
  step(1, 0.25);  // a quarter of the swing: the bone at its peak
  const eng::Quat held = a.findBone("Bone")->localRotation();
  EXPECT_GT(eng::mathx::angle(held, eng::kIdentity), 29.0f);
  a.setEnabled(false);
  step(2, 0.25);
  EXPECT_NEAR(eng::mathx::angle(a.findBone("Bone")->localRotation(), held), 0, 1e-4f);
  EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-5) << "time stands still too";
  a.setEnabled(true);
  step(1, 0.25);
  EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-5);
}

// A bone destroyed while its animator plays (a limb shot off) is left alone from then on; the
// bones still there keep their pose, and a bone destroyed later is dropped as well.
TEST_F(Poses, ABoneDestroyedDuringPlayIsSkippedAndTheOthersStillMove) {
  auto& a = body();
  step(2);
  world.scene().destroy(a.findBone("Arm")->object());
  step(2);
  EXPECT_EQ(a.findBone("Arm"), nullptr);
  EXPECT_NEAR(pitch(a, "Leg"), 20, 1e-2) << "the leg still takes its pose";
  world.scene().destroy(a.findBone("Leg")->object());
  a.setBool("Raise", true);
  step(2);
  EXPECT_EQ(a.findBone("Leg"), nullptr);
  EXPECT_NE(a.findBone("Torso"), nullptr);
}

}  // namespace
}  // namespace animtest
