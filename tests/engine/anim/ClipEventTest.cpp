// Clip events call registered operations on the animated object's components, from controller
// states and from clip players alike.
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/data/TypeRegistry.h"

namespace animtest {

// Plays clips that carry events and checks which calls reach a component on the animated object.
// The fixture constructor puts the clips in the shared ClipLibrary, then a test starts one through
// a controller state or a ClipPlayer and advances time with step(). Each event names an operation,
// here the Footstep registered below, and its integer argument ends up in feet, so that list shows
// both the order and the number of calls.
struct StepSounds : eng::Behaviour {
  std::vector<int> feet;
  void Footstep(int foot) { feet.push_back(foot); }
};
ENG_COMPONENT(StepSounds);
ENG_OPERATION(StepSounds, Footstep);

namespace {

void addEventClips() {
  auto& lib = eng::ClipLibrary::get();
  lib.add(eng::ClipBuilder("E Steps", 1.0f, true)
              .event(0.0f, "Footstep", eng::EventArg::ofInt(1))
              .event(0.5f, "Footstep", eng::EventArg::ofInt(2))
              .build());
  lib.add(eng::ClipBuilder("E Nobody", 1.0f, false).event(0.25f, "NoSuchOperation").build());
}

class ClipEvents : public AnimWorld {
 protected:
  ClipEvents() { addEventClips(); }
};

TEST_F(ClipEvents, EventsFireOncePerPassIncludingTheStartAndEachLoop) {
  struct Case {
    const char* what;
    double dt;
    int frames;
    std::vector<int> feet;
  };
  // Six frames of 0.25 s end at 1.5 s, and the event lying exactly there counts, which gives 1, 2,
  // 1, 2. The 2.25 s frame crosses two loop ends in one step and still has to deliver all five
  // events.
  const Case cases[] = {
      {"small steps: 0, 0.5, 1.0 and 1.5 s", 0.25, 6, {1, 2, 1, 2}},
      {"one long frame passing 0, 0.5, 1, 1.5 and 2 s, in that order", 2.25, 1, {1, 2, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& a = rig(R"({ "layers": [ { "states": [ { "name": "Walk", "clip": "E Steps" } ] } ] })");
    auto& sounds = a.object().addComponent<StepSounds>();
    step(c.frames, c.dt);
    EXPECT_EQ(sounds.feet, c.feet);
    world.scene().destroyImmediate(a.object());
  }
}

TEST_F(ClipEvents, AClipPlayerSendsItsClipsEventsToo) {
  auto& o = world.scene().create("Weapon");
  auto& sounds = o.addComponent<StepSounds>();
  auto& p = o.addComponent<eng::ClipPlayer>();
  p.play("E Steps");
  // Stops at 0.75 s, after the events at 0 and 0.5 s and before the loop repeats them.
  step(3, 0.25);
  EXPECT_EQ(sounds.feet, (std::vector<int>{1, 2}));
}

TEST_F(ClipEvents, AnEventNobodyReceivesWarnsOnce) {
  auto& o = world.scene().create("Door");
  auto& p = o.addComponent<eng::ClipPlayer>();
  p.play("E Nobody");
  step(4, 0.25);
  // The one-shot ended after the first 1 s, so this pass crosses 0.25 s again, yet the count must
  // stay at 1.
  p.play("E Nobody");
  step(4, 0.25);
  EXPECT_EQ(world.log().count("event \"NoSuchOperation\" has no receiver"), 1);
}

}  // namespace
}  // namespace animtest
