// The controllers in content/anim, played with stand-ins for the game's state behaviours that do
// what the game's do to the parameters (so the flows between states can be checked here).
#include <functional>
#include <string>

#include "AnimFixture.h"
#include "engine/anim/SkeletonBuilder.h"
#include "engine/core/Math.h"

namespace animtest {
namespace {

// Turn states: "ZombieTurn" back to 0 and "ZombieIsTurning" on while one plays.
struct TurnStandIn : eng::StateBehaviour {
  void onStateEnter(eng::Animator& a, const eng::AnimatorStateInfo&) override {
    // Nothing else here resets the request, so the parameter would keep its value if entering the
    // state did not clear it.
    a.setInt("ZombieTurn", 0);
    a.setBool("ZombieIsTurning", true);
  }
  void onStateExit(eng::Animator& a, const eng::AnimatorStateInfo&) override { a.setBool("ZombieIsTurning", false); }
};

// Hit states: `flag` on while one plays.
template <const char* flag>
struct MotionToggleStandIn : eng::StateBehaviour {
  // A controller can set this field to false; entering then leaves the flag alone, while leaving
  // the state still clears it.
  bool disableMotionWhileHit = true;
  void fields(eng::FieldVisitor& v) override { v("disableMotionWhileHit", disableMotionWhileHit); }
  void onStateEnter(eng::Animator& a, const eng::AnimatorStateInfo&) override {
    if (disableMotionWhileHit) a.setBool(flag, true);
  }
  // Hit states share one flag, so an exit that ran after the next hit's enter would switch it off
  // again. The flow with a second hit checks that the flag is still on.
  void onStateExit(eng::Animator& a, const eng::AnimatorStateInfo&) override { a.setBool(flag, false); }
};
// A named array is needed because a string literal cannot be a template argument.
constexpr char kDisableMotion[] = "DisableMotion";

// Behaviours only ever set this to true, so it has to be cleared before each use: by the fixture
// for each test and by ZombieFlows for each flow.
bool gWindowOpened = false;
// Attack states: "isAttacking" while one plays; notes when the hit window opens.
struct AttackStandIn : eng::StateBehaviour {
  // With both at their default of 0 the window is empty, since no time satisfies 0 <= t and t < 0.
  float attackStartTime = 0, attackEndTime = 0;
  void fields(eng::FieldVisitor& v) override {
    v("attackStartTime", attackStartTime);
    v("attackEndTime", attackEndTime);
  }
  void onStateEnter(eng::Animator& a, const eng::AnimatorStateInfo&) override { a.setBool("isAttacking", true); }
  void onStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& i) override {
    // Both bounds are fractions of the state's length, start included and end excluded. A frame
    // has to land inside the window to be noticed, so the step size matters for short windows.
    if (attackStartTime <= i.normalizedTime && i.normalizedTime < attackEndTime) gWindowOpened = true;
  }
  void onStateExit(eng::Animator& a, const eng::AnimatorStateInfo&) override { a.setBool("isAttacking", false); }
};

// The soldier's reload state: "isReloading" while it plays.
struct ReloadStandIn : eng::StateBehaviour {
  void onStateEnter(eng::Animator& a, const eng::AnimatorStateInfo&) override { a.setBool("isReloading", true); }
  void onStateExit(eng::Animator& a, const eng::AnimatorStateInfo&) override { a.setBool("isReloading", false); }
};

const bool kStandIns = [] {
  auto& r = eng::StateBehaviourRegistry::get();
  r.add<TurnStandIn>("ZombieTurnOnSpot");
  r.add<MotionToggleStandIn<kDisableMotion>>("ToggleZombieMotion");
  r.add<MotionToggleStandIn<kDisableMotion>>("ShooterAI_MotionToggle");
  r.add<AttackStandIn>("ZombieAttack");
  r.add<ReloadStandIn>("ShooterAI_ReloadToggle");
  return true;
}();

class ContentControllers : public AnimWorld {
 protected:
  ContentControllers() { gWindowOpened = false; }
  // Builds the skeleton first, so the bones exist before the animator is added. The controller is
  // given by name, unlike rig(), which takes the controller's text.
  eng::Animator& character(const char* controllerName, const eng::SkeletonDesc& desc) {
    auto& root = world.scene().create(controllerName);
    eng::SkeletonBuilder::build(root, desc);
    auto& a = root.addComponent<eng::Animator>();
    a.controller.name = controllerName;
    return a;
  }
  eng::Animator& zombie() { return character("Zombie", eng::SkeletonDesc::humanoid()); }
};

TEST_F(ContentControllers, EveryControllerLoads) {
  for (const char* name : {"Zombie", "Soldier", "ZombieDog"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(eng::AnimatorController::findAsset(name), nullptr);
  }
  // Checked once after the loop, because the log collects messages from all three loads.
  EXPECT_FALSE(world.log().contains("anim/")) << "no load error was logged";
}

// One row of a flow table. The test creates a fresh character, runs one frame, calls act, plays
// for the given seconds and compares the state name; check then looks at parameters or drives the
// animator further. A null check means that the state name is enough.
struct Flow {
  const char* what;
  std::function<void(eng::Animator&)> act;
  double seconds;  // played after act
  const char* state;
  std::function<bool(eng::Animator&)> check;
};

TEST_F(ContentControllers, ZombieFlows) {
  using A = eng::Animator;
  const Flow flows[] = {
      {"a hit plays its reaction and freezes the AI", [](A& a) { a.setInt("HitID", 2), a.setTrigger("HitReaction"); },
       0.1, "Hit 2", [](A& a) { return a.getBool("DisableMotion"); }},
      {"the freeze ends with the reaction", [](A& a) { a.setInt("HitID", 1), a.setTrigger("HitReaction"); }, 1.2,
       "Locomotion", [](A& a) { return !a.getBool("DisableMotion"); }},
      {"a second hit keeps the freeze",
       [](A& a) {
         a.setInt("HitID", 1), a.setTrigger("HitReaction");
         // Steps the animator by hand so that the first hit is already playing when the second
         // arrives; without it both requests would be seen in the same update.
         a.update(0.2f);
         a.setInt("HitID", 2), a.setTrigger("HitReaction");
       },
       0.1, "Hit 2", [](A& a) { return a.getBool("DisableMotion"); }},
      {"a death wins over a hit in the same frame and is never left",
       [](A& a) {
         // Both triggers are raised before a single update, so the controller has to choose
         // between them. The later HitReaction arrives while the death is playing and must not
         // move it out of Death 3.
         a.setInt("DeathID", 3), a.setTrigger("Death"), a.setTrigger("HitReaction");
         a.update(0.5f);
         a.setTrigger("HitReaction");
       },
       0.5, "Death 3", [](A& a) { return !a.isInTransition(); }},
      {"a turn request plays the turn and is cleared by it", [](A& a) { a.setInt("ZombieTurn", 1); }, 0.3,
       "Turn Right", [](A& a) { return a.getInt("ZombieTurn") == 0 && a.getBool("ZombieIsTurning"); }},
      {"the turn ends back in locomotion", [](A& a) { a.setInt("ZombieTurn", -1); }, 1.5, "Locomotion",
       [](A& a) { return !a.getBool("ZombieIsTurning"); }},
      {"an attack opens its hit window once", [](A& a) { a.setTrigger("Attack"); }, 0.6, "Attack",
       [](A& a) { return a.getBool("isAttacking") && gWindowOpened; }},
      {"eating kneels into the biting loop", [](A& a) { a.setBool("Eating", true); }, 0.5, "Biting Loop", nullptr},
      {"a traversal plays its vault", [](A& a) { a.setBool("Vault", true); }, 0.3, "Vault", nullptr},
      {"a cutscene attack alternates hands until released", [](A& a) { a.setBool("attack", true); }, 1.5,
       "Scripted Attack Mirror",
       [](A& a) {
         // This check continues the flow: it releases the attack, plays 5 * 0.1 = 0.5 s by hand
         // and only then looks for Locomotion.
         a.setBool("attack", false);
         for (int i = 0; i < 5; ++i) a.update(0.1f);
         return a.isName("Locomotion");
       }},
  };
  for (const Flow& f : flows) {
    SCOPED_TRACE(f.what);
    // Without this, a window opened by an earlier flow would satisfy the attack's check.
    gWindowOpened = false;
    auto& a = zombie();
    // Also sets the physics step to 0.1 s, which the run below relies on: its 0.1 s frames then
    // step the animator once each.
    step(1, 0.1);
    f.act(a);
    world.run(f.seconds, 0.1);
    EXPECT_EQ(a.currentStateName(), f.state);
    EXPECT_TRUE(!f.check || f.check(a));
    // Removes the character at once, so the next flow runs with only its own in the scene.
    world.scene().destroyImmediate(a.object());
  }
}

TEST_F(ContentControllers, TheZombieWalksAndRunsAtItsClipsPace) {
  struct Case {
    float vertical, speed;  // metres per second
  };
  for (const Case c : {Case{0, 0}, Case{1, 0.75f}, Case{2, 2.8f}}) {
    SCOPED_TRACE(c.vertical);
    auto& a = zombie();
    // Set before the first frame, so the velocity read after a single step already belongs to this
    // pace.
    a.setFloat("Vertical", c.vertical);
    step(1, 0.1);
    EXPECT_NEAR(a.velocity().z, c.speed, 1e-4);
    world.scene().destroyImmediate(a.object());
  }
}

TEST_F(ContentControllers, TheMirrorSwitchPlaysTheWalkOnTheOtherLeg) {
  auto& plain = zombie();
  auto& mirrored = zombie();
  for (auto* a : {&plain, &mirrored}) a->setFloat("Vertical", 1);
  mirrored.setBool("LocomotionMirror", true);
  // Both zombies advance in the same world by the same 0.3 s, so their walks are at the same phase
  // and the legs can be compared directly.
  step(3, 0.1);
  const eng::Quat left = mirrored.findBone("LeftUpperLeg")->localRotation();
  const eng::Quat right = plain.findBone("RightUpperLeg")->localRotation();
  // Makes sure the leg has really swung; two skeletons at rest could pass the comparison below
  // without any mirroring.
  EXPECT_GT(eng::mathx::angle(plain.findBone("LeftUpperLeg")->localRotation(), eng::kIdentity), 1.0f);
  EXPECT_NEAR(eng::mathx::angle(left, eng::mirrorRotation(right)), 0, 0.01f);
}

TEST_F(ContentControllers, SoldierFlows) {
  using A = eng::Animator;
  // The states named here are those of layer 1, the upper body. The two reload rows look at the
  // same action at 0.5 s, while it plays, and at 3 s, when it has given way to Aim. The death row
  // also checks layer 0, since the two layers reach differently named states.
  const Flow flows[] = {
      {"aiming raises the rifle on the upper body", [](A& a) { a.setBool("isAiming", true); }, 0.5, "Aim", nullptr},
      {"a reload plays and ends back at the aim",
       [](A& a) {
         a.setBool("isAiming", true);
         a.setTrigger("Reload");
       },
       0.5, "Reload", [](A& a) { return a.getBool("isReloading"); }},
      {"the reload ends", [](A& a) { a.setBool("isAiming", true), a.setTrigger("Reload"); }, 3, "Aim",
       [](A& a) { return !a.getBool("isReloading"); }},
      {"a death lets go of the rifle", [](A& a) { a.setBool("isAiming", true), a.setInt("DeathID", 2), a.setTrigger("Death"); },
       1, "Dead", [](A& a) { return a.currentStateName(0) == "Death 2"; }},
  };
  for (const Flow& f : flows) {
    SCOPED_TRACE(f.what);
    auto& a = character("Soldier", eng::SkeletonDesc::humanoid());
    step(1, 0.1);
    f.act(a);
    world.run(f.seconds, 0.1);
    EXPECT_EQ(a.currentStateName(1), f.state);
    EXPECT_TRUE(!f.check || f.check(a));
    world.scene().destroyImmediate(a.object());
  }
}

TEST_F(ContentControllers, DogFlows) {
  using A = eng::Animator;
  const Flow flows[] = {
      {"patrolling walks", [](A& a) { a.setBool("walk", true); }, 0.5, "Walk", nullptr},
      {"hunting runs", [](A& a) { a.setBool("walk", false), a.setBool("run", true); }, 0.5, "Run", nullptr},
      {"a bite", [](A& a) { a.setTrigger("attack1"); }, 0.2, "Attack 1", nullptr},
      {"death is played directly and holds", [](A& a) { a.play("death"); }, 0.5, "death",
       [](A& a) {
         a.setTrigger("hit0");
         a.update(0.1f);
         return a.isName("death");
       }},
  };
  for (const Flow& f : flows) {
    SCOPED_TRACE(f.what);
    auto& a = character("ZombieDog", eng::SkeletonDesc::quadruped());
    step(1, 0.1);
    f.act(a);
    world.run(f.seconds, 0.1);
    EXPECT_EQ(a.currentStateName(), f.state);
    EXPECT_TRUE(!f.check || f.check(a));
    world.scene().destroyImmediate(a.object());
  }
}

TEST_F(ContentControllers, WeaponAndDoorClipsComeFromTheClipFiles) {
  struct Case {
    const char* clip;
    float length;
    bool loop;
  };
  for (const Case c : {Case{"Fire", 0.15f, false}, Case{"Reload", 1.6f, false}, Case{"Walk", 1.0f, true},
                       Case{"Generic-Throw", 1.0f, false}, Case{"Door Open", 1.0f, false}}) {
    SCOPED_TRACE(c.clip);
    auto clip = eng::ClipLibrary::get().find(c.clip);
    // Has to be an ASSERT, because the next lines dereference the clip; a missing one ends the
    // test without trying the remaining names.
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, c.length);
    EXPECT_EQ(clip->loop, c.loop);
  }
}

}  // namespace
}  // namespace animtest
