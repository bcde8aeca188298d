// The controller's state machine: triggers, exit times, blends, any-state transitions, direct
// play and the order of state behaviour moments.
#include <string>
#include <vector>

#include "AnimFixture.h"

namespace animtest {
namespace {

using Trace = std::vector<std::string>;

// States A (one-shot unless `motionA` says otherwise) and B (a loop), both recorded, with
// `transition` out of A.
std::string twoStates(const std::string& transition, const std::string& motionA = R"("clip": "T One")",
                      const std::string& behaviourA = R"({ "type": "Recorder" })") {
  // A comes first in the list, which makes it the state a fresh animator starts in. An empty
  // `transition` leaves A with an empty list, which the bad-file cases use to test other parts of
  // the state.
  return R"({ "parameters": [ { "name": "Go", "type": "trigger" }, { "name": "Other", "type": "trigger" },
                                { "name": "Flag", "type": "bool" } ],
              "layers": [ { "name": "Base", "states": [
                { "name": "A", )" + motionA + R"(, "behaviours": [ )" + behaviourA + R"( ],
                  "transitions": [ )" + transition + R"( ] },
                { "name": "B", "clip": "T Loop", "behaviours": [ { "type": "Recorder" } ] } ] } ] })";
}

class StateMachine : public AnimWorld {};

struct TriggerCase {
  const char* what;
  bool reset;      // resetTrigger("Go") after setting it
  bool flag;       // the transition also needs Flag
  const char* state;
  // Whether Go is still set after the three frames.
  bool goAfter;
};

TEST_F(StateMachine, TriggersStayUntilATransitionConsumesThem) {
  const TriggerCase cases[] = {
      {"consumed by the transition it fires", false, true, "B", false},
      {"kept while the transition cannot fire", false, false, "A", true},
      {"cleared by resetTrigger", true, true, "A", false},
  };
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The transition needs both conditions, so Go alone can't fire it and must stay set while Flag
    // is off.
    auto& a = rig(twoStates(R"({ "to": "B", "when": ["Go", "Flag"] })"));
    a.setTrigger("Go");
    // Other appears in no transition. It shows that firing consumes the triggers a transition
    // tests and leaves the rest alone.
    a.setTrigger("Other");
    if (c.reset) a.resetTrigger("Go");
    a.setBool("Flag", c.flag);
    // Several frames, so a trigger that was dropped after the first one would be noticed.
    step(3);
    EXPECT_EQ(a.currentStateName(), c.state);
    EXPECT_EQ(a.getBool("Go"), c.goAfter);
    EXPECT_TRUE(a.getBool("Other")) << "a trigger no transition tests is never consumed";
    world.scene().destroyImmediate(a.object());
  }
}

TEST_F(StateMachine, StateBehavioursSeeEnterUpdateExitInOrder) {
  struct Case {
    const char* what;
    const char* transition;
    std::vector<Trace> frames;  // trace added by each frame
  };
  // At 0.25 s a frame, A reaches its exit time of 0.5 in frame 2. In the blended case B enters
  // there and both states update in frame 3; in frame 4 the half second is over, so A exits and is
  // not updated again. Without a duration, exit and enter both fall in frame 2 and neither state
  // gets an update in it.
  const Case cases[] = {
      {"blended: the destination enters at the start, the source exits at the end",
       R"({ "to": "B", "exitTime": 0.5, "duration": 0.5 })",
       {{"enter:A"}, {"enter:B", "update:A"}, {"update:A", "update:B"}, {"exit:A", "update:B"}, {"update:B"}}},
      {"immediate: the source exits, then the destination enters",
       R"({ "to": "B", "exitTime": 0.5 })",
       {{"enter:A"}, {"exit:A", "enter:B"}, {"update:B"}, {"update:B"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& a = rig(twoStates(c.transition));
    for (const Trace& expected : c.frames) {
      // Cleared before each step, so the comparison covers one frame. enter:A still appears in the
      // first one, because the animator enters its start state in its first update and not in
      // rig().
      trace().clear();
      step(1, 0.25);
      EXPECT_EQ(trace(), expected);
    }
    world.scene().destroyImmediate(a.object());
  }
}

TEST_F(StateMachine, ExitTimeStartsTheBlendAndDurationEndsIt) {
  auto& a = rig(twoStates(R"({ "to": "B", "exitTime": 0.75, "duration": 0.5 })"));
  struct Frame {
    bool inTransition;
    const char* current;
    float currentTime;
    const char* next;
  };
  // The blend starts in frame 3, when A reaches 0.75, and B's time starts from 0 there. Two frames
  // later 0.5 s have passed: the blend ends and B becomes current at 0.5. Until then the current
  // state and its time remain those of A.
  const Frame frames[] = {
      {false, "A", 0.25f, ""}, {false, "A", 0.5f, ""},  {true, "A", 0.75f, "B"},
      {true, "A", 1.0f, "B"},  {false, "B", 0.5f, ""},
  };
  int n = 0;
  for (const Frame& f : frames) {
    step(1, 0.25);
    SCOPED_TRACE("frame " + std::to_string(++n));
    EXPECT_EQ(a.isInTransition(), f.inTransition);
    EXPECT_EQ(a.currentStateName(), f.current);
    EXPECT_NEAR(a.normalizedTime(), f.currentTime, 1e-5);
    // Outside a transition the next state's name is empty.
    EXPECT_EQ(a.nextStateInfo().name, f.next);
  }
}

TEST_F(StateMachine, AnExitTimeMissedOnALoopIsMetAgainOnTheNextLoop) {
  // A gets a looping clip here, so its normalized time runs on past 1 and the exit time comes
  // round again.
  auto& a = rig(twoStates(R"({ "to": "B", "when": ["Flag"], "exitTime": 0.5 })", R"("clip": "T Loop")"));
  step(3, 0.25);  // normalized 0.75: the exit time passed while Flag was off
  a.setBool("Flag", true);
  step(2, 0.25);  // 1.25
  // Flag is on now, but the exit time passed at 0.5 is not made up for: the next chance is at 1.5.
  EXPECT_EQ(a.currentStateName(), "A");
  step(1, 0.25);  // 1.5 passes the exit time of the second loop
  EXPECT_EQ(a.currentStateName(), "B");
}

// The blend from A to B lasts a second, long enough for a hit to land in the middle of it. The
// any-state transition has no duration and is immediate. Dead sets ignoreAnyState, which keeps it
// out of reach of that transition.
const char* kAnyState = R"({
  "parameters": [ { "name": "Go", "type": "trigger" }, { "name": "Hit", "type": "trigger" } ],
  "layers": [ { "name": "Base",
    "states": [
      { "name": "A", "clip": "T Loop", "behaviours": [ { "type": "Recorder" } ],
        "transitions": [ { "to": "B", "when": ["Go"], "duration": 1 } ] },
      { "name": "B", "clip": "T Loop", "behaviours": [ { "type": "Recorder" } ] },
      { "name": "C", "clip": "T Loop", "behaviours": [ { "type": "Recorder" } ] },
      { "name": "Dead", "clip": "T One", "ignoreAnyState": true } ],
    "anyState": [ { "to": "C", "when": ["Hit"] } ] } ] })";

TEST_F(StateMachine, AnyStateTransitions) {
  struct Case {
    const char* what;
    const char* startIn;  // played first ("" = the default state)
    bool blendFirst;      // start the one-second blend A -> B before the hit
    const char* state;
    bool hitLeft;         // the trigger is still set afterwards
  };
  // In the last two cases the transition can't fire, so Hit is not consumed and stays set.
  const Case cases[] = {
      {"leave any state", "", false, "C", false},
      {"interrupt a blend", "", true, "C", false},
      {"do not re-enter the state they lead to", "C", false, "C", true},
      {"never leave a state that ignores them", "Dead", false, "Dead", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& a = rig(kAnyState);
    // An empty name means no play() call, which leaves the animator to start in A.
    if (*c.startIn) a.play(c.startIn);
    // play() takes effect in the next update, so this frame is needed before the hit.
    step(1);
    if (c.blendFirst) {
      a.setTrigger("Go");
      step(1);
      // Without a running blend the case would only repeat the first one, so the test stops here
      // if none has started.
      ASSERT_TRUE(a.isInTransition());
    }
    // Drops the moments of the set-up frames, leaving what the hit causes.
    trace().clear();
    a.setTrigger("Hit");
    step(1);
    EXPECT_EQ(a.currentStateName(), c.state);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_EQ(a.getBool("Hit"), c.hitLeft);
    if (c.blendFirst) {
      // An interrupted blend has two states active. Both exit, the source before the destination,
      // and then C enters.
      EXPECT_EQ(trace(), (Trace{"exit:A", "exit:B", "enter:C"}));
    }
    world.scene().destroyImmediate(a.object());
  }
}

TEST_F(StateMachine, PlayJumpsToAStateAtANormalizedTime) {
  auto& a = rig(twoStates(R"({ "to": "B", "when": ["Go"] })"));
  step(1);
  trace().clear();
  // The arguments after the name are the layer and the normalized start time.
  a.play("B", 0, 0.5f);
  EXPECT_EQ(a.currentStateName(), "A") << "play takes effect in the next update";
  step(1, 0.25);
  EXPECT_EQ(a.currentStateName(), "B");
  // The frame that makes the jump also advances the state: 0.5 plus a quarter of the one-second
  // loop is 0.75.
  EXPECT_NEAR(a.normalizedTime(), 0.75f, 1e-5);
  EXPECT_EQ(trace(), (Trace{"exit:A", "enter:B"}));
  // Asked for twice, because the warning must be logged once per name.
  a.play("Nowhere");
  a.play("Nowhere");
  EXPECT_EQ(world.log().count("no state \"Nowhere\""), 1);
}

TEST_F(StateMachine, AMissingParameterWarnsOncePerNameAndChangesNothing) {
  auto& a = rig(R"({ "parameters": [ { "name": "Speed", "type": "float", "default": 2 } ],
                     "layers": [ { "states": [ { "name": "A" } ] } ] })");
  struct Call {
    const char* what;
    void (*call)(eng::Animator&);
    const char* message;
  };
  // Each call uses a name of its own. Warnings are limited per name, so a shared name would hide
  // the later ones.
  const Call calls[] = {
      {"set a bool", [](eng::Animator& x) { x.setBool("Nope", true); }, "parameter \"Nope\" does not exist"},
      {"read an int", [](eng::Animator& x) { (void)x.getInt("Gone"); }, "parameter \"Gone\" does not exist"},
      {"set a trigger", [](eng::Animator& x) { x.setTrigger("Never"); }, "parameter \"Never\" does not exist"},
      {"set the wrong kind", [](eng::Animator& x) { x.setBool("Speed", true); }, "\"Speed\" is a float, not a bool"},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.what);
    // Called twice, so that a count of 1 shows the second warning was held back.
    c.call(a);
    c.call(a);
    EXPECT_EQ(world.log().count(c.message), 1);
  }
  // The setBool of the wrong kind must leave the float at its default of 2.
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), 2.0f);
  // Setting an unknown parameter did not create it, so it still reads as false.
  EXPECT_FALSE(a.getBool("Nope"));
}

struct BadFile {
  const char* what;
  std::string json;
  // A part of the expected message, since the check looks for it inside the whole error.
  const char* message;
};

TEST_F(StateMachine, ABadControllerFailsWithAMessageNamingFileAndItem) {
  // Most cases put a single mistake into an otherwise valid twoStates controller. The expected
  // texts name the path to the item: layer, state, then transition or behaviour. The syntax case
  // breaks the JSON itself at `oops`, which is on the third line, hence test.json:3.
  const BadFile cases[] = {
      {"unknown parameter", twoStates(R"({ "to": "B", "when": ["Nope"] })"),
       "layer \"Base\": state \"A\": transition from \"A\" to \"B\": condition \"Nope\": no parameter \"Nope\""},
      {"unknown state", twoStates(R"({ "to": "Z", "when": ["Go"] })"), "transition from \"A\" to \"Z\": no state \"Z\""},
      {"unknown behaviour type", twoStates("", R"("clip": "T One")", R"({ "type": "Missing" })"),
       "state \"A\": state behaviour \"Missing\": is not a registered state behaviour type"},
      {"behaviour field that does not exist",
       twoStates("", R"("clip": "T One")", R"({ "type": "Recorder", "bogus": 1 })"),
       "state behaviour \"Recorder\": it has no field \"bogus\""},
      {"unknown clip", twoStates("", R"("clip": "No Such Clip")"), "state \"A\": no clip \"No Such Clip\""},
      {"transition that could never wait", twoStates(R"({ "to": "B" })"), "needs a condition or an exit time"},
      {"bool compared as a number", twoStates(R"({ "to": "B", "when": ["Flag > 1"] })"),
       "parameter \"Flag\" cannot be used as a number"},
      {"syntax", "{\n  \"layers\": [\n    oops ]\n}", "test.json:3: not valid JSON"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh string for each case, so the text checked can't come from an earlier failure.
    std::string error;
    EXPECT_FALSE(eng::AnimatorController::parse(c.json, "test.json", error));
    EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(StateMachine, AControllerThatDoesNotExistLogsOneErrorAndAnimatesNothing) {
  auto& root = world.scene().create("Nameless");
  auto& a = root.addComponent<eng::Animator>();
  a.controller.name = "No Such Controller";
  // Two frames, so an error repeated in each update would be counted twice.
  step(2);
  // Parameter calls must be harmless without a controller, and the warning about it must appear
  // just once.
  a.setFloat("Vertical", 1);
  EXPECT_EQ(world.log().count("No Such Controller.json"), 1);
  EXPECT_EQ(a.currentStateName(), "");
  EXPECT_EQ(world.log().count("has no controller"), 1);
}

}  // namespace
}  // namespace animtest
