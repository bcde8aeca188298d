// The world objects of "MilitaryMobile 1" played in the real level: the minimap marks the
// enemies, the player opens a barracks door and takes the key that unlocks the armoury gate, a
// crate breaks and drops its items, a drum's blast takes its neighbours with it, and in the
// overrun layout a barricade is built and torn down.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/SceneManager.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "hud/gc_Minimap.h"
#include "level/CountedEnemy.h"
#include "menus/MainMenuControllerScript.h"
#include "player/ButtonInput.h"
#include "player/CameraController.h"
#include "player/VantorFPSController.h"
#include "weapons/HitReceivers.h"
#include "world/DestructibleProps.h"
#include "world/DoorAction.h"
#include "world/DoorKey.h"
#include "world/DynamicBarricades.h"
#include "tests/support/PlayWorld.h"

namespace {

// A test calls load() once with the level it needs, then drives the player through standAndLook()
// and interact() and reads the results through at(), prompt() and count(). The player and camera
// pointers are null until load() has run.
class WorldObjectsScene : public ::testing::Test {
 protected:
  void load(int level) {
    testsupport::addPlaySystems(world);
    // The in-memory prefs go in before the scene loads, so saved settings neither affect the level
    // nor get changed by it. A second load() in one test would put the first in-memory store into
    // previous_ and lose the original.
    previous_ = eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    MainMenuControllerScript::GameEnviroment = 0;
    // The level is chosen through these statics, so they have to be set before loadNow().
    MainMenuControllerScript::SelectedLevel = level;
    const eng::LoadResult loaded = eng::SceneManager::get().loadNow("MilitaryMobile 1");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    world.step(5);
    player = VantorFPSController::Instance.get();
    ASSERT_NE(player, nullptr);
    camera = player->object().getComponentInChildren<CameraController>();
    ASSERT_NE(camera, nullptr);
  }
  ~WorldObjectsScene() override {
    eng::time().setScale(1);
    // Null when load() never got this far, and then there is nothing to put back. The body of a
    // destructor runs before the members go, so the world is torn down with the original prefs in
    // place.
    if (previous_) eng::setPrefs(std::move(previous_));
    eng::input().reset();
  }
  // The path must name an object that carries a T. A function that returns a reference can't use
  // ASSERT, so the expectations print the path before the pointer is followed.
  template <class T>
  T& at(const std::string& path) {
    eng::SceneObject* o = world.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    T* c = o ? o->getComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  // Puts the player at `feet` and turns the view to `look` (both world points).
  void standAndLook(eng::Vec3 feet, eng::Vec3 look) {
    player->transform().setPosition(feet);
    // The view starts at eye height, 1.6 above the feet, not at the feet.
    const eng::Vec3 d = look - (feet + eng::Vec3(0, 1.6f, 0));
    // Yaw 0 faces +z and 57.29578 turns radians into degrees. From feet (-29.5, 0, 12) to (-27.85,
    // 1.3, 12), d is (1.65, -0.3, 0): yaw 90 and, with the sign turned below, pitch about +10.3,
    // so looking down is positive.
    camera->yRot = std::atan2(d.x, d.z) * 57.29578f;
    camera->xRot = -std::atan2(d.y, std::hypot(d.x, d.z)) * 57.29578f;
    // Gives the camera and the prompt time to follow the new angles before a test reads them.
    world.step(30);
  }
  // Holds interact for one frame: the touch button when the touch controls are up (it shows
  // only with the prompt), else the key.
  void interact() {
    eng::SceneObject* button = world.scene().find("Vantor FPS UI/Mobile Controls Rig/Interact Button");
    auto* touch = button ? button->getComponent<ButtonInput>() : nullptr;
    if (touch) touch->GetButton(true);
    else eng::input().setKey(eng::Key::F, true);
    world.step(1);
    // The release goes to the same source as the press, and the extra step lets the game see it
    // before the next interact().
    if (touch) touch->GetButton(false);
    else eng::input().setKey(eng::Key::F, false);
    world.step(1);
  }
  int count(std::string_view name) {
    int n = 0;
    world.scene().forEachObject(false, [&](eng::SceneObject& o) {
      n += o.name == name;
      return true;
    });
    return n;
  }
  // Empty while the icon is faded out, whatever text the label still holds from an earlier prompt.
  std::string prompt() {
    auto& group = at<eng::CanvasGroup>("InteractionIcon");
    return group.alpha > 0.5f ? at<eng::Text>("InteractionText").text : std::string();
  }
  eng::TestWorld world;
  VantorFPSController* player = nullptr;
  CameraController* camera = nullptr;

 private:
  std::unique_ptr<eng::Prefs> previous_;
};

// Looks at direct children only; an icon deeper in the hierarchy is not counted.
int iconsOn(const eng::SceneObject& o) {
  int n = 0;
  for (const eng::Transform* c : o.transform().children()) n += c->object().name == "MinimapIcon";
  return n;
}

TEST_F(WorldObjectsScene, EveryEnemyOnTheMapHasOneIconAndTheMapCameraTurnsWithTheView) {
  load(0);
  const std::vector<CountedEnemy*> enemies = CountedEnemy::InScene(world.scene());
  // Without this an empty list would let the loop below pass with nothing checked.
  ASSERT_FALSE(enemies.empty());
  for (CountedEnemy* e : enemies) EXPECT_EQ(iconsOn(e->enemyObject()), 1) << e->enemyObject().name;
  ASSERT_NE(gc_Minimap::Instance.get(), nullptr);
  camera->yRot = 70;
  world.step(30);
  // Compared with the angle the view camera really has, not with the 70 asked for.
  EXPECT_NEAR(gc_Minimap::Instance->minimapCamera->transform().eulerAngles().y,
              camera->transform().eulerAngles().y, 0.5f);
}

TEST_F(WorldObjectsScene, ThePlayerOpensABarracksDoorAndTheKeyUnlocksTheArmouryGate) {
  load(1);  // the container yard: no opening cutscene holds the player
  auto& door = at<DoorAction>("Base/Barracks Row/A3 Front Door");
  standAndLook({-29.5f, 0, 12}, {-27.85f, 1.3f, 12});
  EXPECT_EQ(prompt(), "Open Door");
  interact();
  world.run(1.2);
  EXPECT_TRUE(door.isOpen);
  // The door itself stays put and its Hinge child turns by 90 degrees; the tolerance allows for
  // where the clip stops.
  EXPECT_NEAR(door.transform().find("Hinge")->localEulerAngles().y, 90, 3) << "the open clip swung the leaf";

  auto& gate = at<DoorAction>("Base/Barracks Row/Armoury Gate");
  const eng::Vec3 atGate{-30.5f, 0, 12}, gateLeaf{-32.15f, 1.3f, 12};
  struct Step { eng::Vec3 feet, look; const char* prompt; bool gateLocked, gateOpen; };
  // The order matters: the gate refuses first, the key then unlocks it without opening it, and
  // only the second visit opens it. The prompt is what shows before interacting, the two flags are
  // the state afterwards.
  for (const Step& s : {Step{atGate, gateLeaf, "Locked !!!", true, false},
                        Step{{-24, 0, 12}, {-23, 0.9f, 12}, "Pickup Key", false, false},
                        Step{atGate, gateLeaf, "Open Door", false, true}}) {
    standAndLook(s.feet, s.look);
    EXPECT_EQ(prompt(), s.prompt);
    interact();
    world.run(1.7);
    EXPECT_EQ(gate.needsKey, s.gateLocked) << s.prompt;
    EXPECT_EQ(gate.isOpen, s.gateOpen) << s.prompt;
  }
  EXPECT_EQ(world.scene().find("Base/Barracks Row/Armoury Key"), nullptr) << "the key is gone";
  // Unlike the barracks door, the gate moves its own transform, so its position shows that it
  // opened.
  EXPECT_NEAR(gate.transform().position().z, 14.4f, 0.1f);
}

TEST_F(WorldObjectsScene, ACrateBreaksAndDropsAndADrumsBlastTakesItsNeighbours) {
  load(0);
  auto& crate = at<DestructibleProps>("Base/Barracks Row/Armoury Crate 1");
  // The level may already hold health kits, so the check is for one more than before.
  const int before = count("PickupHealthKit (Clone)");
  HitReceivers::Deliver(crate.object(), Hit{.damage = 100});
  EXPECT_LE(crate.Health, 0);
  // Long enough for both the drop and the fade, which are checked together below.
  world.run(5.7);
  EXPECT_EQ(count("PickupHealthKit (Clone)"), before + 1) << "the crate's items are out";
  EXPECT_EQ(world.scene().find("Base/Barracks Row/Armoury Crate 1"), nullptr) << "faded and removed";

  auto& drum = at<DestructibleProps>("Base/Breakables/Drum 1");
  auto& neighbour = at<DestructibleProps>("Base/Breakables/Drum 2");
  HitReceivers::Deliver(drum.object(), Hit{.damage = 100});
  world.step(3);
  EXPECT_TRUE(neighbour.hasExploded) << "the blast reaches the drum beside it";
  // The neighbour has exploded while its Health still reads 40, so the blast sets it off without
  // bringing its Health to zero.
  EXPECT_EQ(neighbour.Health, 40);
}

TEST_F(WorldObjectsScene, InTheOverrunABarricadeIsBuiltWhileLookedAtAndTornDownByStrikes) {
  load(4);
  auto& barricade = at<DynamicBarricades>("Area51/Levels/Level 5/Barricades/Barracks A1 Barricade");
  standAndLook({-18.5f, 0, -24}, {-20.15f, 1.2f, -24});
  // Building goes on while the player stands and looks; no key is pressed. The time covers all
  // three stages, which BarricadeIndex counts.
  world.run(2.5);
  EXPECT_EQ(barricade.BarricadeIndex, 3);
  EXPECT_EQ(at<eng::Text>("BarricadeText").text, "Done");
  EXPECT_EQ(at<eng::CanvasGroup>("BarricadesHUD").alpha, 1);
  // One strike takes down one stage, so three strikes undo the three that were built.
  for (int i = 0; i < 3; ++i) barricade.OnDamage();
  EXPECT_TRUE(barricade.allDequed);
  world.step(2);
  EXPECT_EQ(at<eng::Text>("BarricadeText").text, "Preparing Barricades!");
}

}  // namespace
