// Throwables: the throw's timing (launch, detonation, removal) and its holds, detonation standing
// still at time scale 0, the blast's clear line, push and fall-off, the thrower's own blast,
// sticking to a moving body and letting go when it is gone, the decoy's noise, and pickups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponsFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "engine/physics/PhysicsWorld.h"
#include "weapons/DontGoThroughThings.h"
#include "weapons/HitReceivers.h"
#include "weapons/ThrowableItem.h"
#include "weapons/ThrowableItem_Pickup.h"
#include "weapons/ThrowablesHandler.h"
#include "weapons/WeaponThrowable.h"

namespace {

// Throws grenades, sticky charges and decoys in a small physics scene and judges them by what they
// leave behind: log lines, children of the throwables pool, velocities and recorded blast hits. A
// test either presses the throw input, which goes through the handler and the throwing arm, or
// calls drop() to place a live copy of a template directly. Blast hits reach takeBlastProbe
// through the registered receiver and collect in one shared list, which the fixture empties before
// each test. The tunnelling test stands apart and builds a world of its own for each case.
struct Blasted {
  std::string target;
  int damage;
};
// At file scope because the receiver is a plain function with no access to the fixture; it
// therefore outlives a single test.
std::vector<Blasted> blasted;

// Records blasts alone but answers true for every kind of hit.
bool takeBlastProbe(eng::SceneObject& target, const Hit& hit) {
  if (hit.kind == HitKind::Blast) blasted.push_back({target.name, hit.damage});
  return true;
}

}  // namespace

// The tag is the one probe() puts on its objects; bodies without it can be pushed by a blast but
// leave no entry in the list.
ZED_HIT_RECEIVER({.name = "BlastProbe", .tag = "BlastProbe", .receive = &takeBlastProbe});

namespace {

constexpr int kBodyLayer = 6;
constexpr int kWallLayer = 3;
// Bits 0 and 6, which is 65: the default layer and the bodies. The wall layer is left out, so a
// wall blocks a blast without being a target.
constexpr eng::LayerMask kHitMask = (1u << 0) | (1u << kBodyLayer);
constexpr eng::LayerMask kObstacleMask = 1u << kWallLayer;

class Throwing : public weaponstest::WeaponsFixture {
 protected:
  Throwing() {
    // The throwing arm plays through a ClipPlayer, so the world needs the animation system.
    world.engine().addSystem<eng::AnimationSystem>();
    blasted.clear();
    eng::Scene& s = world.scene();
    eng::SceneObject& ground = s.create("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<eng::BoxCollider>().setSize({200, 1, 200});

    // Neither this text nor the message container is handed to the handler; their names are the
    // only link, so they must stay as they are.
    quantityText = &s.create("ThrowableItemQuantityText").addComponent<eng::Text>();
    s.create("PickupMessagesContainer");

    eng::SceneObject& arm = s.create("Frag Throw", &weaponCamera->transform());
    // Keeps the arm's clip from starting by itself before a throw.
    arm.addComponent<eng::ClipPlayer>().playAutomatically = false;
    throwingArm = &arm.addComponent<WeaponThrowable>();
    throwingArm->_Animation.reset(arm.getComponent<eng::ClipPlayer>());
    throwingArm->ItemRenderer.reset(&s.create("In Hand", &arm.transform()));

    // Templates sit under an inactive parent, so their delays do not run and they cannot go off
    // themselves.
    templates = &s.createInactive("Templates");
    frag = &itemTemplate(*templates, "Frag Grenade");
    handler = &player->addComponent<ThrowablesHandler>();
    ::Throwables kind;
    kind.ItemName = "Frag Grenade";
    kind.Throwable.reset(throwingArm);
    kind._ThrowableItem.reset(frag);
    // The list holds a copy of the entry, so tests change AllThrowables[0] and not this local. The
    // item template is shared by pointer, and changes to frag reach later throws.
    handler->AllThrowables.push_back(kind);
  }
  /// An inactive item template: a 10 cm box with a body and the item's defaults.
  ThrowableItem& itemTemplate(eng::SceneObject& parent, const std::string& name) {
    eng::SceneObject& o = world.scene().create(name, &parent.transform());
    o.addComponent<eng::BoxCollider>().setSize({0.1f, 0.1f, 0.1f});
    o.addComponent<eng::RigidBody>();
    auto& item = o.addComponent<ThrowableItem>();
    item.ItemName = name;
    item._hitMask = kHitMask;
    item._obstacleMask = kObstacleMask;
    return item;
  }
  /// A live copy of `item` at `p`, thrown by the player.
  ThrowableItem& drop(const ThrowableItem& item, eng::Vec3 p) {
    eng::CloneOptions at;
    at.position = p;
    // The copy takes the template's values as they are now; a test must set its fields before
    // calling drop(), and later changes affect later copies.
    eng::SceneObject& copy = world.scene().clone(item.object(), at);
    copy.setActive(true);
    auto* live = copy.getComponent<ThrowableItem>();
    // No handler or arm takes part here, so the thrower has to be filled in by hand.
    live->_myController.reset(controller);
    return *live;
  }
  // The tag brings the hit to the recorder and the layer puts the object in the hit mask; a probe
  // needs both.
  eng::SceneObject& probe(const std::string& name, eng::Vec3 p) {
    eng::SceneObject& o = world.scene().create(name);
    o.tag = "BlastProbe";
    o.setLayer(kBodyLayer);
    o.transform().setPosition(p);
    o.addComponent<eng::BoxCollider>().setSize({0.5f, 2, 0.5f});
    return o;
  }
  void wall(eng::Vec3 p) {
    eng::SceneObject& o = world.scene().create("Wall");
    o.setLayer(kWallLayer);
    o.transform().setPosition(p);
    o.addComponent<eng::BoxCollider>().setSize({0.2f, 3, 3});
  }
  void ready() {
    startReady();
  }
  // Holds the input for exactly one frame, so one call asks for one throw. That frame's 0.02 s has
  // passed on return.
  void pressThrow() {
    inputs().throwItemInput = true;
    steps(1);
    inputs().throwItemInput = false;
  }
  // The pool object may not exist before the first throw, which counts as none. Items that have
  // gone off still count until they are removed.
  std::size_t launched() const {
    const eng::SceneObject* pool = handler->ThrowablesPool.get();
    return pool ? pool->transform().children().size() : 0;
  }
  int detonations() { return world.log().count("went off"); }
  /// Runs until `seconds` of game time have passed since `from`.
  void runTo(double from, double seconds) {
    while (eng::time().now() - from < seconds - 1e-6) steps(1);
  }

  eng::SceneObject* templates = nullptr;
  ThrowablesHandler* handler = nullptr;
  WeaponThrowable* throwingArm = nullptr;
  ThrowableItem* frag = nullptr;
  eng::Text* quantityText = nullptr;
};

TEST_F(Throwing, AGrenadeLeavesAtHalfASecondGoesOffAtFiveAndAHalfAndIsGoneAtTwentyFiveAndAHalf) {
  ready();
  ASSERT_EQ(handler->QuantityOf("Frag Grenade"), 10);
  // Taken before the press, so all times below count from it: launch at 0.5 s, detonation five
  // seconds later at 5.5 s, removal another twenty seconds later at 25.5 s. The checks sit closely
  // on either side of each.
  const double t0 = eng::time().now();
  pressThrow();
  EXPECT_TRUE(ammo->isThrowing);
  // The stock drops at the press, half a second before the grenade leaves the hand.
  EXPECT_EQ(quantityText->text, "9");
  runTo(t0, 0.48);
  EXPECT_EQ(launched(), 0u);
  runTo(t0, 0.52);
  EXPECT_EQ(launched(), 1u);
  runTo(t0, 5.48);
  EXPECT_EQ(detonations(), 0);
  runTo(t0, 5.56);  // the item's delay starts at its first frame, the one after the launch
  EXPECT_EQ(detonations(), 1);
  EXPECT_FALSE(ammo->isThrowing) << "the arm's one-second throw has ended";
  runTo(t0, 25.46);
  EXPECT_EQ(launched(), 1u) << "kept after going off (destroyObjectOnDetonate is clear)";
  runTo(t0, 25.54);
  EXPECT_EQ(launched(), 0u);
}

TEST_F(Throwing, ADetonationStandsStillWhileTheTimeScaleIsZero) {
  ready();
  // Half the height of the 10 cm box, so the grenade starts at rest on the ground.
  drop(*frag, {0, 0.05f, 5});
  steps(100);  // 2 s
  eng::time().setScale(0);
  // Five hundred frames would be 10 s at normal scale, twice the delay.
  steps(500);
  EXPECT_EQ(detonations(), 0);
  eng::time().setScale(1);
  steps(140);  // the remaining 3 s, with a frame's slack
  // 100 + 140 frames make 4.8 s of game time, still short of five; the 20 after them reach 5.2 s.
  EXPECT_EQ(detonations(), 0);
  steps(20);
  EXPECT_EQ(detonations(), 1);
}

TEST_F(Throwing, AThrowNeedsStockAFreeHandAndAClosedInventory) {
  // Each row breaks a single condition and leaves the others fit for a throw, so a failure points
  // at the rule it names.
  struct Case {
    const char* what;
    int quantity;
    bool reloading, equipping, inventory, inInventory;
  } cases[] = {{"empty stock", 0, false, false, false, true},
               {"reloading", 3, true, false, false, true},
               {"drawing a weapon", 3, false, true, false, true},
               {"inventory open", 3, false, false, true, true},
               {"kind not carried", 3, false, false, false, false}};
  ready();
  for (const Case& c : cases) {
    handler->AllThrowables[0]._ItemQuantity = c.quantity;
    handler->AllThrowables[0].AddToInventory = c.inInventory;
    ammo->isReloading = c.reloading;
    // Drawing is marked by a begin and end pair, not a plain flag, so the end below must match or
    // the next row would start with the hand still busy.
    if (c.equipping) ammo->beginEquipMotion();
    inputs().inventoryInput = c.inventory;
    pressThrow();
    // 0.8 s goes past the half second a launch takes, so a late launch would be caught too.
    steps(40);
    EXPECT_EQ(handler->AllThrowables[0]._ItemQuantity, c.quantity) << c.what;
    EXPECT_EQ(launched(), 0u) << c.what;
    EXPECT_FALSE(throwingArm->isThrowing) << c.what;
    if (c.equipping) ammo->endEquipMotion();
    ammo->isReloading = false;
    inputs().inventoryInput = false;
  }
}

TEST_F(Throwing, TheBlastHitsWhatItSeesPushesEvenBehindWallsAndFallsOffWithDistance) {
  frag->DetonateDelay = 0.5f;
  frag->affectRadius = 6;
  frag->KillAllNearby = false;
  frag->damage = 40;
  frag->forceAmtOnRigidbodies = 50;
  // Open and Sheltered stand equally far from the blast at x = 0, and the wall at x = -1.5 is all
  // that sets them apart. Too far begins at z = 6.75, outside the radius of 6.
  probe("Open", {3, 1, 0});
  probe("Sheltered", {-3, 1, 0});
  wall({-1.5f, 1.5f, 0});
  probe("Too far", {0, 1, 7});
  auto body = [&](const char* name, eng::Vec3 p) -> eng::RigidBody& {
    eng::SceneObject& o = world.scene().create(name);
    o.setLayer(kBodyLayer);
    o.transform().setPosition(p);
    o.addComponent<eng::SphereCollider>().setRadius(0.2f);
    auto& rb = o.addComponent<eng::RigidBody>();
    // Without gravity, a velocity read afterwards can come only from the blast.
    rb.setUseGravity(false);
    return rb;
  };
  eng::RigidBody& near = body("Near", {0, 0.5f, 2});
  eng::RigidBody& further = body("Further", {0, 0.5f, -4});
  // The straight line from the blast crosses x = -1.5 at z = 0.6, within the wall's span of -1.5
  // to 1.5, so this body really is behind it.
  eng::RigidBody& shielded = body("Behind the wall", {-2.5f, 0.5f, 1});
  ready();
  drop(*frag, {0, 0.05f, 0});
  // 0.6 s, just past the half-second delay set above.
  steps(30);
  ASSERT_EQ(detonations(), 1);
  ASSERT_EQ(blasted.size(), 1u);
  EXPECT_EQ(blasted[0].target, "Open");
  EXPECT_EQ(blasted[0].damage, 40);
  const float nearSpeed = eng::mathx::length(near.velocity());
  // The bodies are alike except for distance, 2 m against 4 m, so the difference in speed is the
  // fall-off.
  EXPECT_GT(nearSpeed, eng::mathx::length(further.velocity()));
  EXPECT_GT(eng::mathx::length(further.velocity()), 0.0f);
  EXPECT_GT(eng::mathx::length(shielded.velocity()), 0.0f) << "a wall shields from harm, not from the push";

  blasted.clear();
  frag->KillAllNearby = true;
  drop(*frag, {0, 0.05f, 0});
  steps(30);
  // The lethal setting changes the damage, not the reach: the sheltered and the distant probe are
  // still spared.
  ASSERT_EQ(blasted.size(), 1u);
  EXPECT_EQ(blasted[0].damage, ThrowableItem::kLethalDamage);
}

TEST_F(Throwing, TheThrowerIsKilledByHisOwnBlastOnlyWhenItMayHitHim) {
  // Gives the player a shape for the blast to find.
  player->addComponent<eng::CapsuleCollider>();
  frag->DetonateDelay = 0.2f;
  frag->KillAllNearby = false;
  frag->damage = 10;
  ready();
  for (bool canHitOurself : {false, true}) {
    // Restored each round, so the outcome of one does not carry into the next.
    controller->Health.currentHealth = 100;
    frag->canHitOurself = canHitOurself;
    drop(*frag, {0, 0.05f, 2});
    steps(20);
    // A hit of 10 would leave 90 health. Zero or less shows that the thrower's own blast kills
    // outright, whatever the item's damage is.
    EXPECT_EQ(controller->Health.currentHealth <= 0, canHitOurself) << "canHitOurself " << canHitOurself;
  }
}

TEST_F(Throwing, AStickyItemRidesOnAMovingBodyAndGoesOffItsDelayAfterSticking) {
  ThrowableItem& sticky = itemTemplate(*templates, "Sticky Charge");
  sticky.isSticky = true;
  sticky.DetonateDelay = 1;
  eng::SceneObject& walker = world.scene().create("Walker");
  walker.setLayer(kBodyLayer);
  walker.transform().setPosition({0, 1, 5});
  walker.addComponent<eng::BoxCollider>().setSize({0.6f, 2, 0.6f});
  // Kinematic, so the walker moves only where the loop below puts it and is not shoved by the
  // item.
  walker.addComponent<eng::RigidBody>().setKinematic(true);
  ready();
  // The walker's top is at y = 2, so the item falls about half a metre before it touches.
  ThrowableItem& item = drop(sticky, {0, 2.6f, 5});
  const double t0 = eng::time().now();
  ASSERT_TRUE(world.runUntil([&] { return item.hasStucked; }, 100));
  const double stuckAt = eng::time().now() - t0;
  EXPECT_EQ(item.collidedWith.get(), &walker);
  const eng::Vec3 offset = item.transform().position() - walker.transform().position();
  // Twenty frames of 3 cm carry the walker 0.6 m; an item left behind would miss the 5 cm
  // tolerance by far.
  for (int i = 0; i < 20; ++i) {
    walker.transform().setPosition(walker.transform().position() + eng::Vec3(0.03f, 0, 0));
    steps(1);
  }
  EXPECT_LT(eng::mathx::distance(item.transform().position() - walker.transform().position(), offset), 0.05f)
      << "it moved along with the walker";
  // runTo counts from t0, so the 0.4 s spent walking is already part of this second.
  runTo(t0, stuckAt + 0.96);
  EXPECT_EQ(detonations(), 0) << "counted from sticking, not from the throw";
  runTo(t0, stuckAt + 1.04);
  EXPECT_EQ(detonations(), 1);
}

TEST_F(Throwing, AStickyItemLetsGoWhenWhatItStuckToIsGoneAndNeverSticksToThePlayer) {
  ThrowableItem& sticky = itemTemplate(*templates, "Sticky Charge");
  sticky.isSticky = true;
  // Long enough that no detonation interferes with the sticking and the fall.
  sticky.DetonateDelay = 30;
  eng::SceneObject& walker = world.scene().create("Walker");
  walker.transform().setPosition({0, 1, 5});
  walker.addComponent<eng::BoxCollider>().setSize({0.6f, 2, 0.6f});
  // It carries nothing of the real player but the tag, so the refusal to stick must go by the tag.
  eng::SceneObject& playerBox = world.scene().create("Player Shape");
  playerBox.tag = "Player";
  playerBox.transform().setPosition({4, 1, 5});
  playerBox.addComponent<eng::BoxCollider>().setSize({0.6f, 2, 0.6f});
  ready();
  ThrowableItem& onWalker = drop(sticky, {0, 2.6f, 5});
  ThrowableItem& onPlayer = drop(sticky, {4, 2.6f, 5});
  steps(40);
  ASSERT_TRUE(onWalker.hasStucked);
  EXPECT_FALSE(onPlayer.hasStucked);
  EXPECT_EQ(onPlayer.collidedWith.get(), nullptr);

  world.scene().destroy(walker);
  steps(60);
  // The collider has to be solid again, or the item would fall through the ground.
  EXPECT_FALSE(onWalker.object().getComponent<eng::BoxCollider>()->isTrigger());
  // 0.05 is half the box's height, its centre when lying on the ground.
  EXPECT_NEAR(onWalker.transform().position().y, 0.05f, 0.03f) << "it dropped to the ground";
}

TEST_F(Throwing, ADecoyStartsItsNoiseWhereItFirstLands) {
  ThrowableItem& decoy = itemTemplate(*templates, "Noise Decoy");
  decoy.isSoundAttractor = true;
  decoy.affectRadius = 12;
  ready();
  ThrowableItem& item = drop(decoy, {0, 0.5f, 6});
  ASSERT_TRUE(world.runUntil([&] { return item.hasMadeSound; }, 100));
  const eng::SceneObject* noise = nullptr;
  // The noise is a child of the item, so it travels with it; it is recognised by its tag.
  for (const eng::Transform* c : item.transform().children())
    if (c->object().compareTag("AwarenessTrigger")) noise = &c->object();
  ASSERT_NE(noise, nullptr);
  const auto* sphere = noise->getComponent<eng::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger());
  EXPECT_NEAR(sphere->radius(), 12, 0.5f);
  // Eight seconds cover a five-second delay counted from either the start or the landing.
  steps(400);  // its own delay and the one from its landing both come due: it goes off once
  EXPECT_EQ(detonations(), 1);
}

TEST_F(Throwing, APickupOfANewKindAddsItOnceAndTellsThePlayer) {
  // Cleared before the handler starts, because the start is what sets the stock of a kind not
  // carried to zero.
  handler->AllThrowables[0].AddToInventory = false;
  ready();
  ASSERT_EQ(handler->QuantityOf("Frag Grenade"), 0) << "a kind not carried starts empty";
  handler->AddItemOnPickup("Frag Grenade");
  handler->AddItemOnPickup("Frag Grenade");
  handler->AddItemOnPickup("No Such Kind");
  EXPECT_TRUE(handler->AllThrowables[0].AddToInventory);
  EXPECT_EQ(handler->QuantityOf("Frag Grenade"), 2);
  EXPECT_EQ(quantityText->text, "2");
  const eng::SceneObject* container = world.scene().find("PickupMessagesContainer");
  ASSERT_NE(container, nullptr);
  std::vector<std::string> messages;
  for (const eng::Transform* c : container->transform().children())
    if (auto* t = c->object().getComponentInChildren<eng::Text>(true)) messages.push_back(t->text);
  EXPECT_EQ(messages, (std::vector<std::string>{"Picked Frag Grenade", "Picked Frag Grenade"}))
      << "a name no kind has is passed over";
  // 51 frames are 1.02 s, just past the second a message stays.
  steps(51);
  EXPECT_TRUE(container->transform().children().empty()) << "each message goes after a second";

  // A pickup in the level is taken once, by the player only.
  eng::SceneObject& box = world.scene().create("Pickup");
  box.transform().setPosition({0, 1, 0});
  box.addComponent<eng::SphereCollider>().setTrigger(true);
  auto& pickup = box.addComponent<ThrowableItem_Pickup>();
  pickup.itemName = "Frag Grenade";
  eng::SceneObject& crate = world.scene().create("Crate");
  crate.addComponent<eng::BoxCollider>();
  // The callback is called directly, so the collider passed in decides the result and no physics
  // step is needed.
  pickup.onTriggerEnter(*crate.getComponent<eng::BoxCollider>());
  EXPECT_EQ(handler->QuantityOf("Frag Grenade"), 2);
  auto& body = player->addComponent<eng::CapsuleCollider>();
  pickup.onTriggerEnter(body);
  // No frame passes between the two calls, so the pickup must remember at once that it is taken
  // and not rely on being removed later. The stock goes from 2 to 3, not 4.
  pickup.onTriggerEnter(body);
  EXPECT_EQ(handler->QuantityOf("Frag Grenade"), 3);
}

}  // namespace

namespace {

// At 200 m/s and 0.02 s a frame, the ball covers 4 m per step, from z = 4 to z = 8, and skips a
// wall 2 cm thick at z = 5. At 2 m/s it covers 4 cm per step, so the collision is not skipped.
TEST(TunnellingGuard, AFastBodyStopsAtAThinWallOnlyWithTheGuardAndOnlyForASolidOne) {
  struct Case {
    const char* what;
    bool guard, triggerWall;
    float speed;
    bool passes;
  } cases[] = {{"no guard", false, false, 200, true},
               {"guarded", true, false, 200, false},
               {"guarded, the wall a trigger", true, true, 200, true},
               {"slow, guarded", true, false, 2, false}};
  for (const Case& c : cases) {
    eng::TestWorld world;
    world.engine().addSystem<eng::PhysicsWorld>();
    eng::SceneObject& wall = world.scene().create("Wall");
    wall.transform().setPosition({0, 0, 5});
    auto& wallBox = wall.addComponent<eng::BoxCollider>();
    wallBox.setSize({4, 4, 0.02f});
    wallBox.setTrigger(c.triggerWall);
    eng::SceneObject& ball = world.scene().create("Ball");
    ball.addComponent<eng::SphereCollider>().setRadius(0.1f);
    auto& body = ball.addComponent<eng::RigidBody>();
    body.setUseGravity(false);
    if (c.guard) ball.addComponent<DontGoThroughThings>();
    world.step(1);
    body.setVelocity({0, 0, c.speed});
    // Either count would carry an unhindered ball past the wall: 5 frames make 20 m at full speed,
    // 200 frames make 8 m at the slow one.
    world.step(c.speed > 10 ? 5 : 200);
    EXPECT_EQ(body.position().z > 5, c.passes) << c.what << ": z " << body.position().z;
  }
}

}  // namespace

namespace {

TEST_F(Throwing, AKindWithoutItsItemTemplateThrowsNothingAndSaysSoOnce) {
  handler->AllThrowables[0]._ThrowableItem.reset();
  ready();
  for (int i = 0; i < 3; ++i) {
    pressThrow();
    // 1.2 s outlasts a one-second throw, so each press is a fresh attempt and not one turned away
    // by the last.
    steps(60);
  }
  // The stock is untouched, so the missing template is noticed before anything is spent.
  EXPECT_EQ(handler->QuantityOf("Frag Grenade"), 10);
  EXPECT_FALSE(ammo->isThrowing);
  EXPECT_EQ(launched(), 0u);
  EXPECT_EQ(world.log().count("no throwing object or no item template"), 1);
}

}  // namespace

namespace {

TEST_F(Throwing, AThrowCutShortFreesTheHand) {
  ready();
  pressThrow();
  // About 0.12 s after the press, well before the launch at half a second.
  steps(5);
  ASSERT_TRUE(ammo->isThrowing);
  throwingArm->object().setActive(false);  // the player died mid-throw
  steps(2);
  EXPECT_FALSE(ammo->isThrowing);
  EXPECT_FALSE(throwingArm->isThrowing);
  // The arm was not switched on again in between, so the throw has to start from an inactive arm.
  pressThrow();
  EXPECT_TRUE(ammo->isThrowing) << "the next throw goes";
}

}  // namespace
