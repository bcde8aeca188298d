// Controller and clip files: what a good clip file holds once read, and bad files failing with one
// message that names the file, the line and the item.
#include <string>

#include "AnimFixture.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace animtest {

/// A state behaviour with a reference, which no controller file may set.
struct Aimer : eng::StateBehaviour {
  // Visited by `fields`, so the loader finds the name "target" and refuses it for its type, not as
  // an unknown field.
  eng::Ref<eng::SceneObject> target;
  void fields(eng::FieldVisitor& v) override { v("target", target); }
};
// Registers the type so that a controller file can name it as "Aimer".
ENG_STATE_BEHAVIOUR(Aimer);

namespace {

// The fixture adds the test clips first, among them the "T One" that the controllers below play.
class AnimFiles : public AnimWorld {};

// One bad input: `what` labels the failure trace, `text` is the file's content, and `message` is
// the expected error, whole for controllers and only its beginning for clip files.
struct BadFile {
  const char* what;
  const char* text;
  const char* message;
};

// One state "A" whose behaviour entry is line 3.
std::string oneBehaviour(const std::string& entry) {
  return "{ \"layers\": [ { \"name\": \"Base\", \"states\": [\n"
         "  { \"name\": \"A\", \"clip\": \"T One\", \"behaviours\": [\n" +
         entry + " ] } ] } ] }";
}

TEST_F(AnimFiles, ABadControllerNamesTheLineOfTheBadValue) {
  const std::string wrongType = oneBehaviour(R"(    { "type": "Recorder", "label": 3 })");
  // The misspelt field sits on the entry's second line, so the expected line is 4: the error
  // points at the field, not at the start of its behaviour.
  const std::string unknown = oneBehaviour("    { \"type\": \"Recorder\",\n      \"lable\": \"x\" }");
  const std::string reference = oneBehaviour(R"(    { "type": "Aimer", "target": "Player" })");
  // The first three cases borrow their text through `c_str()`, so the strings above must outlive
  // this array.
  const BadFile cases[] = {
      {"behaviour field of the wrong type", wrongType.c_str(),
       "test.json:3: layer \"Base\": state \"A\": state behaviour \"Recorder\": field \"label\": expected a string, "
       "got 3"},
      {"behaviour field that does not exist", unknown.c_str(),
       "test.json:4: layer \"Base\": state \"A\": state behaviour \"Recorder\": it has no field \"lable\""},
      {"reference in a shared controller", reference.c_str(),
       "test.json:3: layer \"Base\": state \"A\": state behaviour \"Aimer\": field \"target\": a reference cannot "
       "be set in this file"},
      {"condition on a missing parameter",
       "{ \"layers\": [ { \"name\": \"Base\", \"states\": [ { \"name\": \"A\" },\n"
       "  { \"name\": \"B\", \"transitions\": [ { \"to\": \"A\",\n"
       "    \"when\": [\"Nope\"] } ] } ] } ] }",
       "test.json:3: layer \"Base\": state \"B\": transition from \"B\" to \"A\": condition \"Nope\": no parameter "
       "\"Nope\""},
      {"list that is not a list", "{\n  \"layers\": { \"name\": \"Base\" } }", "test.json:2: \"layers\" must be a list"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(eng::AnimatorController::parse(c.text, "test.json", error));
    // The whole message is compared, so a change to its wording or to the order layer, state, item
    // fails here.
    EXPECT_EQ(error, c.message);
  }
}

TEST_F(AnimFiles, AClipFileGivesKeysInDegreesRootMotionAndEventArguments) {
  // The keys and events are listed latest first, so the checks by index below also prove the
  // sorting. The "Start" event has no time and is expected ahead of "Hit" at 0.25.
  const std::string error = eng::ClipLibrary::get().loadText(R"({ "clips": [
    { "name": "F Kick", "length": 0.5, "rootVelocity": [0, 0, 2], "rootTurn": 45,
      "tracks": [ { "target": "Foot", "position": [[0.4, 0, 1, 0], [0, 0, 0, 0]],
                                      "rotation": [[0, 90, 0, 0]] } ],
      "events": [ { "time": 0.25, "function": "Hit", "int": 3 }, { "function": "Start", "string": "go" } ] } ] })",
                                                             "clips.json");
  // `loadText` reports success as an empty string; anything else is the error message.
  ASSERT_EQ(error, "");
  const auto clip = eng::ClipLibrary::get().find("F Kick");
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length, 0.5f);
  // The text does not mention looping, so this is the default.
  EXPECT_FALSE(clip->loop);
  EXPECT_FLOAT_EQ(clip->rootVelocity.z, 2.0f);
  EXPECT_FLOAT_EQ(clip->rootTurn, 45.0f);
  ASSERT_EQ(clip->tracks.size(), 1u);
  const eng::ClipTrack& t = clip->tracks[0];
  EXPECT_EQ(t.target, "Foot");
  ASSERT_EQ(t.position.size(), 2u);
  EXPECT_FLOAT_EQ(t.position[0].time, 0.0f) << "keys are sorted by time";
  // The key listed first, at 0.4 seconds, has moved to index 1 and kept its own value.
  EXPECT_FLOAT_EQ(t.position[1].value.y, 1.0f);
  ASSERT_EQ(t.rotation.size(), 1u);
  // The file gives 90 degrees about x, while the key stores a quaternion whose angle comes back in
  // radians. The tolerance absorbs the rounding of both conversions.
  EXPECT_NEAR(glm::degrees(glm::angle(t.rotation[0].value)), 90.0f, 1e-3f);
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_EQ(clip->events[0].function, "Start");
  // The kind follows from which key the event carries: "string" here, "int" for the kick.
  EXPECT_EQ(clip->events[0].arg.kind, eng::EventArg::Kind::String);
  EXPECT_EQ(clip->events[0].arg.s, "go");
  EXPECT_EQ(clip->events[1].arg.kind, eng::EventArg::Kind::Int);
  EXPECT_EQ(clip->events[1].arg.i, 3);
}

TEST_F(AnimFiles, ABadClipFileNamesTheLineAndTheClip) {
  const BadFile cases[] = {
      {"syntax", "{ \"clips\": [\n  { \"name\": \"X\" ,, } ] }", "clips.json:2: not valid JSON ("},
      {"no clip list", "{ \"clip\": [] }", "clips.json:1: the file needs a \"clips\" list"},
      {"clip without a name", "{ \"clips\": [\n  { \"length\": 1 } ] }", "clips.json:2: a clip needs a \"name\""},
      {"length of zero", "{ \"clips\": [ { \"name\": \"Z Good\" }, { \"name\": \"Z\",\n  \"length\": 0 } ] }",
       "clips.json:2: clip \"Z\": \"length\" must be above 0"},
      {"key with three numbers",
       "{ \"clips\": [ { \"name\": \"K\", \"tracks\": [ { \"position\": [\n  [0, 1, 2] ] } ] } ] }",
       "clips.json:2: clip \"K\": \"position\" keys must be [time, x, y, z]"},
      {"event without a function", "{ \"clips\": [ { \"name\": \"E\",\n  \"events\": [ { \"time\": 0 } ] } ] }",
       "clips.json:2: clip \"E\": an event needs a \"function\""},
      {"event argument of the wrong type",
       "{ \"clips\": [ { \"name\": \"B\", \"events\": [ { \"function\": \"F\",\n  \"bool\": 1 } ] } ] }",
       "clips.json:2: clip \"B\": event \"bool\" must be true or false"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = eng::ClipLibrary::get().loadText(c.text, "clips.json");
    // `rfind` from position 0 can match only at the start, so this is a prefix test. The syntax
    // case needs it: its message continues with the parser's own detail after the parenthesis.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
  // "Z Good" is valid and comes before the clip of zero length in the same file, so finding it
  // would mean that clips were added before the whole file had been checked.
  EXPECT_FALSE(eng::ClipLibrary::get().find("Z Good")) << "a bad file adds none of its clips";
}

}  // namespace
}  // namespace animtest
