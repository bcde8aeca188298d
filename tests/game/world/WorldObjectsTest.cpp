// Doors and keys, breakable props with their bar, and barricades on the test world: linked doors
// share one state, a lerp door moves and becomes idle, a key unlocks only its own doors, a prop
// breaks at exactly zero and a blast breaks it once without touching its health, and a barricade
// is built board by board and knocked down in reverse.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "weapons/HitReceivers.h"
#include "world/DestructibleProps.h"
#include "world/DoorAction.h"
#include "world/DoorKey.h"
#include "world/DynamicBarricades.h"
#include "world/Healthbar.h"
#include "world/HealthbarOwner.h"

namespace worldtest {
namespace {

class World : public ::testing::Test {
 protected:
  eng::Scene& scene() { return world.scene(); }
  // A closed, unlocked door with one leaf; `build` sets its fields before it wakes.
  DoorAction& door(const std::string& name, const std::function<void(DoorAction&)>& build = {}) {
    // Created inactive so that the collider, the leaf and everything `build` sets are there when
    // DoorAction wakes at setActive(true). By default the door slides 2 m along z in 1 s.
    eng::SceneObject& o = scene().createInactive(name);
    o.addComponent<eng::BoxCollider>();
    scene().create("Leaf", &o.transform());
    auto& d = o.addComponent<DoorAction>();
    d._DoorActionType = DoorActionType::LerpPosition;
    d.LerpDuration = 1;
    d.ToPosition = {0, 0, 2};
    if (build) build(d);
    o.setActive(true);
    return d;
  }
  eng::TestWorld world;
};

TEST_F(World, LinkedDoorsShareOneListAndStateAndASelfLinkEnds) {
  DoorAction& b = door("B");
  // B is already awake when A wakes with B in its list. Waking A joins the two: both return the
  // same list object, and it holds both doors, hence the size of 2.
  DoorAction& a = door("A", [&](DoorAction& d) { d.CorrespondingSwitches().emplace_back(&b); });
  EXPECT_EQ(&a.CorrespondingSwitches(), &b.CorrespondingSwitches());
  EXPECT_EQ(a.CorrespondingSwitches().size(), 2u);
  a.OpenDoor();
  EXPECT_TRUE(b.isOpen);
  EXPECT_EQ(b.transform().position(), eng::Vec3(0)) << "a linked door takes the state, not the movement";
  EXPECT_TRUE(b.inCorutine);
  // Just over the LerpDuration of 1 s, so the movement has ended with a small margin.
  world.run(1.1);
  EXPECT_FALSE(a.inCorutine);
  EXPECT_FALSE(b.inCorutine) << "the linked door is idle again when the movement ends";
  // B never moved, but it shares the open state, so interacting with it closes the pair and A
  // reads as closed too.
  b.CheckDoorStatus();
  EXPECT_FALSE(a.isOpen) << "interacting with the other closes";

  DoorAction* self = nullptr;
  // A door that names itself must not loop through its own links. The list ends with the door in
  // it once, and the log says so.
  DoorAction& loop = door("Loop", [&](DoorAction& d) { self = &d; d.CorrespondingSwitches().emplace_back(&d); });
  EXPECT_EQ(self, &loop);
  EXPECT_EQ(loop.CorrespondingSwitches().size(), 1u);
  EXPECT_TRUE(world.log().contains("lists itself"));
}

TEST_F(World, ALerpDoorMovesFromItsFixedPosesAndALockedOneOnlyReports) {
  int locked = 0;
  DoorAction& d = door("Gate");
  d.OpenDoor();
  world.run(0.5);
  // Halfway through the 1 s movement the door is halfway along its 2 m, at z = 1; the tolerance
  // allows for a step or so of timing.
  EXPECT_NEAR(d.transform().position().z, 1, 0.05);
  world.run(0.6);
  EXPECT_FALSE(d.inCorutine);
  EXPECT_GT(d.transform().position().z, 1.9f);
  // Closing goes back to the pose the door started from, so a full open and close leaves no drift
  // beyond the 0.1 m allowed here.
  d.CloseDoor();
  world.run(1.1);
  EXPECT_LT(d.transform().position().z, 0.1f);
  // Locked only once it is closed again. CheckDoorStatus() would otherwise open it; with needsKey
  // set, each call raises OnLocked instead, so two calls count 2 and isOpen stays false.
  d.needsKey = true;
  d.OnLocked.addListener([&] { ++locked; });
  d.CheckDoorStatus();
  d.CheckDoorStatus();
  EXPECT_EQ(locked, 2);
  EXPECT_FALSE(d.isOpen);
}

TEST_F(World, AClipDoorIsBusyWhileItsClipPlaysAndRestsOpen) {
  // Clips advance only while an animation system runs, and the plain World fixture has none.
  world.engine().addSystem<eng::AnimationSystem>();
  eng::ClipPlayer* clips = nullptr;
  DoorAction& d = door("Hinged", [&](DoorAction& door) {
    door._DoorActionType = DoorActionType::Animation;
    // The clip player sits on the leaf, not on the door's own object, so the clip turns the leaf
    // and the door reaches it through DoorAnimation.
    clips = &door.transform().find("Leaf")->object().addComponent<eng::ClipPlayer>();
    door.DoorAnimation.reset(clips);
    door.OpenAnimation = "Door Open";
    door.CloseAnimation = "Door Close";
  });
  d.canInteract = true;
  d.OpenDoor();
  world.step(2);
  EXPECT_TRUE(clips->isPlaying("Door Open"));
  // Called by hand so that inCorutine is brought up to date with the clip's present state before
  // it is checked; the same is done after the clip has ended.
  d.onFrame();
  EXPECT_TRUE(d.inCorutine) << "busy while the open clip plays";
  world.run(1.2);
  d.onFrame();
  EXPECT_FALSE(d.inCorutine);
  EXPECT_TRUE(d.isOpen);
  EXPECT_NEAR(clips->transform().localEulerAngles().y, 90, 1) << "the leaf rests where the clip ends";
}

TEST_F(World, ThePromptTextFollowsTheDoorsStateAndAKeyUnlocksOnlyItsDoors) {
  // The icon and the text are made before the doors and are not handed to them, so their names
  // have to match what the doors look for.
  eng::SceneObject& icon = scene().create("InteractionIcon");
  auto& group = icon.addComponent<eng::CanvasGroup>();
  auto& text = scene().create("InteractionText").addComponent<eng::Text>();
  DoorAction& listed = door("Listed", [](DoorAction& d) { d.needsKey = true; });
  DoorAction& other = door("Other", [](DoorAction& d) { d.needsKey = true; });
  struct Case { bool open, locked; const char* text; };
  // The last case is both open and locked and still offers to close: the open state is looked at
  // before the lock.
  for (const Case& c : {Case{false, false, "Open Door"}, Case{false, true, "Locked !!!"}, Case{true, true, "Close Door"}}) {
    listed.isOpen = c.open;
    listed.needsKey = c.locked;
    listed.ToggleInteractionText(true);
    EXPECT_EQ(text.text, c.text);
    EXPECT_EQ(group.alpha, 1);
  }
  // Only the door that put the prompt up may take it down. `listed` showed it, so a hide from
  // `other` changes nothing, and the hide from `listed` two lines on brings alpha to 0.
  other.ToggleInteractionText(false);
  EXPECT_EQ(group.alpha, 1) << "a door the player does not look at leaves the other's prompt alone";
  listed.ToggleInteractionText(false);
  EXPECT_EQ(group.alpha, 0);
  // The loop left the door open; close it and lock it so that the key has something to unlock.
  listed.isOpen = false;
  listed.needsKey = true;

  eng::SceneObject& keyObject = scene().createInactive("Key");
  keyObject.addComponent<eng::BoxCollider>();
  auto& key = keyObject.addComponent<DoorKey>();
  key.CorrespondingSwitches.emplace_back(&listed);
  keyObject.setActive(true);
  key.PickupKey();
  EXPECT_FALSE(listed.needsKey);
  EXPECT_TRUE(other.needsKey);
  EXPECT_TRUE(key.hasPicked);
  // The picked-up key's object is gone after this step, so its fields are read before it and `key`
  // must not be used afterwards.
  world.step();
  EXPECT_EQ(scene().find("Key"), nullptr);

  eng::SceneObject& lonely = scene().createInactive("Lonely Key");
  lonely.addComponent<DoorKey>();
  lonely.setActive(true);
  EXPECT_TRUE(world.log().contains("names no door"));
}

class Props : public World {
 protected:
  // A prop of two pieces with a bar below it; starts awake.
  DestructibleProps& prop(int health, bool fade = true) {
    // Built inactive, so the pieces, the bar and the health are complete before DestructibleProps
    // and Healthbar wake.
    eng::SceneObject& root = scene().createInactive("Crate");
    root.tag = "Destructible";
    root.addComponent<eng::BoxCollider>();
    for (const char* name : {"Piece 1", "Piece 2"}) {
      eng::SceneObject& piece = scene().create(name, &root.transform());
      piece.addComponent<eng::MeshRenderer>();
      // While the prop is whole, only the root's collider is on. Breaking swaps them: the root's
      // goes off and the pieces' go on.
      piece.addComponent<eng::BoxCollider>().setEnabled(false);
    }
    eng::SceneObject& bar = scene().create("Healthbar", &root.transform());
    bar.addComponent<eng::CanvasGroup>().alpha = 0;
    bar.addComponent<eng::Slider>();
    bar.addComponent<Healthbar>();
    auto& p = root.addComponent<DestructibleProps>();
    p.Health = health;
    p.fadeMesh = fade;
    root.setActive(true);
    // After this step the bar and the prop are connected, so a test can read p.healthBar straight
    // away.
    world.step();
    return p;
  }
};

TEST_F(Props, AHitForTheRemainingHealthBreaksThePropAndTheBarLeaves) {
  DestructibleProps& p = prop(50);
  ASSERT_TRUE(p.healthBar);
  EXPECT_EQ(p.healthBar->healthSlider->maxValue, 50);
  HitReceivers::Deliver(p.object(), Hit{.damage = 20});
  world.run(0.3);
  ASSERT_TRUE(p.healthBar);
  EXPECT_EQ(p.healthBar->object().getComponent<eng::CanvasGroup>()->alpha, 1);
  // 50 - 20 = 30. The slider eases towards the value instead of jumping, so the check waits 0.3 s
  // and allows 3 either way.
  EXPECT_NEAR(p.healthBar->healthSlider->value(), 30, 3);
  // Exactly the 30 that remain: reaching zero is enough to break the prop, it needn't go below.
  HitReceivers::Deliver(p.object(), Hit{.damage = 30});
  EXPECT_EQ(p.Health, 0);
  EXPECT_FALSE(p.object().getComponent<eng::BoxCollider>()->enabled());
  for (const auto& piece : p.childRenderers) {
    EXPECT_TRUE(piece->object().getComponent<eng::BoxCollider>()->enabled());
    // The pieces get their rigid bodies when the prop breaks; prop() gives them none.
    EXPECT_NE(piece->object().getComponent<eng::RigidBody>(), nullptr);
  }
  world.run(0.3);
  EXPECT_FALSE(p.healthBar) << "the lethal hit removes the bar after its easing run";
  eng::SceneObject* root = &p.object();
  // With the 0.3 s above, 5.9 s have passed since the break, enough for the fade and the removal.
  // `p` refers to a removed component from here on.
  world.run(5.6);
  EXPECT_EQ(scene().find("Crate"), nullptr) << "faded and removed";
  (void)root;
}

TEST_F(Props, ABlastBreaksOnceWithoutTouchingHealthAndWithoutFadeThePiecesStay) {
  DestructibleProps& p = prop(80, false);
  // A blast breaks the prop whatever its damage: 5 against a health of 80 is enough, and the 80 is
  // left as it was.
  HitReceivers::Deliver(p.object(), Hit{.damage = 5, .kind = HitKind::Blast});
  EXPECT_TRUE(p.hasExploded);
  EXPECT_EQ(p.Health, 80);
  for (const auto& piece : p.childRenderers) EXPECT_EQ(piece->transform().parent(), nullptr) << "pieces come loose";
  // The second blast meets a prop that has already exploded and must not break it again.
  p.OnExplosion(10, eng::Vec3{0}, 5);
  // Longer than the 5.9 s after which the fading crate is gone, so finding the crate and its piece
  // here shows that they stay.
  world.run(7);
  EXPECT_NE(scene().find("Crate"), nullptr);
  EXPECT_NE(scene().find("Piece 1"), nullptr);
}

// A stand-in owner of the turret's rank (turrets read their TurretHealth the same way).
class RankedOwner : public eng::Behaviour, public HealthbarOwner {
 public:
  int health = 0;
  Healthbar* bar = nullptr;
  int healthbarHealth() const override { return health; }
  void setHealthbar(Healthbar* b) override { bar = b; }
  int healthbarRank() const override { return kTurretRank; }
};

TEST_F(Props, ABarOverTwoOwnersReadsTheTurretBeforeTheProp) {
  eng::SceneObject& base = scene().create("Turret Base");
  auto& turret = base.addComponent<RankedOwner>();
  turret.health = 30;
  DestructibleProps& p = prop(80);
  // The crate goes under the turret before the bar is made, so that both owners are above the bar
  // when it wakes and looks for one. The crate is the nearer of the two, so picking the turret
  // shows that rank decides, not distance.
  p.transform().setParent(&base.transform());
  eng::SceneObject& bar = scene().createInactive("Bar", &p.transform());
  bar.addComponent<eng::Slider>();
  auto& shared = bar.addComponent<Healthbar>();
  bar.setActive(true);
  world.step();
  EXPECT_EQ(turret.bar, &shared);
  // 30 is the turret's health; the crate's would have given 80.
  EXPECT_EQ(shared.healthSlider->maxValue, 30);
  ASSERT_NE(scene().find("Turret Base/Crate/Bar"), nullptr);
  turret.health = 0;
  // StartLerp() makes the bar read its owner again. It finds 0 and is removed after the easing,
  // though the crate still has its 80.
  shared.StartLerp();
  world.run(0.3);
  EXPECT_EQ(scene().find("Turret Base/Crate/Bar"), nullptr) << "the turret's health is gone, so is its bar";
}

class Barricade : public World {
 protected:
  // Makes the HUD objects first, then a barricade whose boards are in the list before it wakes.
  // Boards are 1 m apart in height, and board 0 is the lowest. `text` points at the label of the
  // latest call.
  DynamicBarricades& barricade(int boards, bool startDisabled) {
    eng::SceneObject& hud = scene().create("BarricadesHUD");
    hud.addComponent<eng::CanvasGroup>();
    scene().create("BarricadesSlider").addComponent<eng::Slider>();
    scene().create("BarricadeRotary");
    text = &scene().create("BarricadeText").addComponent<eng::Text>();
    eng::SceneObject& root = scene().createInactive("Barricade");
    auto& b = root.addComponent<DynamicBarricades>();
    for (int i = 0; i < boards; ++i) {
      eng::SceneObject& board = scene().create("Board " + std::to_string(i), &root.transform());
      board.transform().setLocalPosition({0, static_cast<float>(i), 1});
      board.addComponent<eng::BoxCollider>();
      board.addComponent<eng::RigidBody>();
      b.ChildBarricades.emplace_back(&board.transform());
    }
    b.startDisabled = startDisabled;
    root.setActive(true);
    return b;
  }
  eng::Text* text = nullptr;
};

TEST_F(Barricade, BoardsGoUpOneByOneToAFullSliderAndComeOffInReverse) {
  DynamicBarricades& b = barricade(3, true);
  // The share of one board in whole percent: 100 / 3 = 33.33, cut to 33.
  EXPECT_EQ(b.SliderAmount, 33);
  EXPECT_FALSE(b.ChildBarricades[0]->object().activeSelf());
  for (int expected : {33, 66, 99}) {
    // Each run of the routine puts up one board, and 0.8 s is enough for it to finish before the
    // next one starts.
    b.startRoutine(b.AddBarricades());
    world.run(0.8);
    // Three shares of 33 come to only 99, but the last board completes the barricade and the
    // slider is set to 100, so the cached sum is checked for the first two boards only.
    if (expected < 99) {
      EXPECT_EQ(b.cacheSliderValue, expected);
    }
  }
  EXPECT_EQ(b.BarricadeIndex, 3);
  EXPECT_EQ(b.BarricadesSlider->value(), 100);
  EXPECT_EQ(text->text, "Done");
  EXPECT_FALSE(b.ChildBarricades[2]->object().getComponent<eng::BoxCollider>()->isTrigger()) << "a standing board is solid";

  for (int knocked : {2, 1, 0}) {
    // Read before the strike: lastDestroyedBarricade is the index of the board that comes off
    // next, so it runs 2, 1, 0 while BarricadeIndex, the number standing, falls from 3 to 0.
    EXPECT_EQ(b.lastDestroyedBarricade, knocked);
    b.OnDamage();
    // A knocked-off board becomes a trigger at once, so it stops blocking while it is still in the
    // scene.
    EXPECT_TRUE(b.ChildBarricades[knocked]->object().getComponent<eng::BoxCollider>()->isTrigger());
  }
  EXPECT_TRUE(b.allDequed);
  EXPECT_EQ(b.BarricadeIndex, 0);
  EXPECT_EQ(b.cooldownTimer, 0);
  world.run(1.6);
  EXPECT_FALSE(b.ChildBarricades[0]->object().activeSelf()) << "knocked-off boards are gone after 1.5 s";
}

TEST_F(Barricade, ARepairPutsTheLastBoardBackAndAnEmptyBarricadeStaysInBounds) {
  DynamicBarricades& full = barricade(3, false);
  // With startDisabled false the boards stand from the beginning, so the index starts at the full
  // count.
  EXPECT_EQ(full.BarricadeIndex, 3);
  EXPECT_TRUE(full.isAddingBarricade);
  full.OnDamage();
  EXPECT_EQ(full.BarricadeIndex, 2);
  full.startRoutine(full.AddBarricades());
  world.run(0.8);
  // The repair puts both counters back: three boards stand again and board 2 is once more the next
  // to come off.
  EXPECT_EQ(full.lastDestroyedBarricade, 2);
  EXPECT_EQ(full.BarricadeIndex, 3);

  DynamicBarricades& empty = barricade(2, true);
  empty.OnDamage();
  EXPECT_TRUE(empty.allDequed) << "a strike with no board standing only marks it empty";
  EXPECT_EQ(empty.BarricadeIndex, 0);
  // The next board stays at 2 - 1 = 1 and the count at 0: a strike on an empty barricade must not
  // push either index below its range.
  EXPECT_EQ(empty.lastDestroyedBarricade, 1);
}

TEST_F(Barricade, ObjectsMissingTheirPartsSayWhatIsMissingOnceAndStillWork) {
  // With no boards there is no share to compute and no index to use, so a strike and a
  // construction both have to return without touching the list.
  DynamicBarricades& bare = barricade(0, true);
  bare.OnDamage();
  bare.StartContruction();
  EXPECT_TRUE(bare.allDequed) << "zombies leave a barricade without boards alone";
  eng::SceneObject& prop = scene().createInactive("Bare Prop");
  prop.addComponent<eng::BoxCollider>();
  auto& p = prop.addComponent<DestructibleProps>();
  prop.setActive(true);
  // No pieces and no bar, yet the lethal hit still goes through and turns the prop's own collider
  // off.
  p.OnDamage(200);
  EXPECT_FALSE(prop.getComponent<eng::BoxCollider>()->enabled());
  // The target pose equals the starting one, so there is nothing to move; this is reported as the
  // door wakes, without opening it.
  door("Still", [](DoorAction& d) { d.ToPosition = d.FromPosition; });
  door("Clipless", [](DoorAction& d) { d._DoorActionType = DoorActionType::Animation; }).OpenDoor();
  for (const char* said : {"has no boards", "has no pieces", "same closed and open pose", "has no DoorAnimation"})
    EXPECT_TRUE(world.log().contains(said)) << said;
}

TEST(BarricadeText, ThePercentageHasUpToSevenDigitsAndNoTrailingZeros) {
  struct Case { float value; const char* text; };
  // 100 / 3 has no exact float value and is cut at seven significant digits, two before the point
  // and five after. Whole values show no decimal point at all.
  for (const Case& c : {Case{100.0f / 3, "33.33333 %"}, Case{100, "100 %"}, Case{66, "66 %"}, Case{0, "0 %"}})
    EXPECT_EQ(DynamicBarricades::PercentText(c.value), c.text);
}

}  // namespace
}  // namespace worldtest
