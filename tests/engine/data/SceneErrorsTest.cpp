// A bad scene file fails as a whole with one message naming the file, line, object and field.
#include <gtest/gtest.h>

#include "ContentDir.h"
#include "Probe.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"

namespace {

// One faulty scene and the exact error it must give. Each row of kCases becomes its own test,
// which loads the text into a scene that already holds one object and then checks both the message
// and that the scene is unchanged.
struct ErrorCase {
  // Also the source of the test's name, so two rows must still differ once their punctuation and
  // spaces have become underscores.
  const char* what;
  const char* scene;
  /// Expected message; "{dir}" stands for the content folder.
  const char* message;
};

const ErrorCase kCases[] = {
    {"syntax error", R"({"objects": [
  {"name": "A",}
]})",
     "Demo.json:2: syntax error while parsing object key - unexpected '}'; expected string literal"},
    {"not a scene", "[1]", R"(Demo.json:1: expected {"objects": [...]}, got an array)"},
    {"unknown component type", R"({"objects": [
  {"name": "A", "components": [
    {"type": "Camra"}
  ]}
]})",
     R"(Demo.json:3: object "A": unknown component type "Camra")"},
    {"unknown field", R"({"objects": [
  {"name": "A", "children": [
    {"name": "B", "components": [
      {"type": "Probe", "Sped": 1}
    ]}
  ]}
]})",
     R"(Demo.json:4: object "A/B": component "Probe": unknown field "Sped")"},
    {"unknown field of a nested record", R"({"objects": [
  {"name": "A", "components": [{"type": "Probe",
    "Main": {"Cuont": 1}}]}
]})",
     R"(Demo.json:3: object "A": component "Probe": unknown field "Main.Cuont")"},
    {"wrong type", R"({"objects": [
  {"name": "A", "components": [
    {"type": "Probe", "Speed": "fast"}
  ]}
]})",
     R"(Demo.json:3: object "A": component "Probe": field "Speed": expected a number, got "fast")"},
    {"wrong type in a list of records", R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "Waves": [
    {"Count": 1},
    {"Count": 1.5}
  ]}]}
]})",
     R"(Demo.json:4: object "A": component "Probe": field "Waves[1].Count": expected an integer, got 1.5)"},
    {"enum name", R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "mood": "Happy"}]}
]})",
     R"(Demo.json:2: object "A": component "Probe": field "mood": expected one of Calm, Angry, Asleep, got "Happy")"},
    {"vector size", R"({"objects": [
  {"name": "A", "position": [1, 2]}
]})",
     R"(Demo.json:2: object "A": field "position": expected 3 numbers, got an array)"},
    {"missing object", R"({"objects": [
  {"name": "A", "components": [
    {"type": "Probe",
     "Target": "A/Nope"}
  ]}
]})",
     R"(Demo.json:4: object "A": component "Probe": field "Target": no object "A/Nope")"},
    {"object without the component", R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "Buddy": "B"}]},
  {"name": "B"}
]})",
     R"(Demo.json:2: object "A": component "Probe": field "Buddy": object "B" has no component "Probe")"},
    {"event list type", R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "OnHit": [
    {"target": "A", "type": "Nope", "call": "X"}]}]}
]})",
     R"(Demo.json:3: object "A": component "Probe": field "OnHit[0]": unknown component type "Nope")"},
    {"event list target", R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "OnHit": [
    {"target": "Gone", "type": "Probe", "call": "Ping"}]}]}
]})",
     R"(Demo.json:3: object "A": component "Probe": field "OnHit[0]": no object "Gone")"},
    {"event argument kind", R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "OnHit": [
    {"target": "A", "type": "Probe", "call": "SetLives", "arg": "many"}]}]}
]})",
     R"(Demo.json:3: object "A": component "Probe": field "OnHit[0]": expected an integer, got "many")"},
    {"unknown layer", R"({"objects": [
  {"name": "A", "layer": "Lava"}
]})",
     R"(Demo.json:2: object "A": field "layer": unknown layer "Lava")"},
    {"unknown object member", R"({"objects": [
  {"name": "A", "children": [{"name": "B",
    "colour": 1}]}
]})",
     R"(Demo.json:3: object "A/B": unknown field "colour")"},
    {"object without a name", R"({"objects": [
  {"name": "A"},
  {"components": []}
]})",
     R"(Demo.json:3: object "?": an object needs a "name" or a "template")"},
    {"missing template", R"({"objects": [
  {"name": "A", "children": [
    {"template": "Ghost"}]}
]})",
     R"(Demo.json:3: object "A/Ghost": template "Ghost": no file {dir}/templates/Ghost.json)"},
    {"template cycle", R"({"objects": [
  {"template": "Loop1"}
]})",
     R"({dir}/templates/Loop2.json:3: object "Loop2/Loop1": template "Loop1": cycle Loop1 -> Loop2 -> Loop1)"},
    {"error inside a template", R"({"objects": [
  {"template": "Broken"}
]})",
     R"({dir}/templates/Broken.json:2: object "Broken": component "Probe": field "Lives": expected an integer, got true)"},
    {"override of a missing child", R"({"objects": [
  {"template": "Loop0", "overrides": {
    "Nope": {"active": false}}}
]})",
     R"(Demo.json:3: object "Loop0": field "overrides": no object "Nope" in the template)"},
    {"position beyond a float", R"({"objects": [
  {"name": "A",
   "position": [0, 1e308, 0]}
]})",
     R"(Demo.json:3: object "A": field "position": number out of range: 1e+308)"},
    {"position far outside any level", R"({"objects": [
  {"name": "A", "children": [
    {"name": "B", "position": {"x": 5000000}}]}
]})",
     R"(Demo.json:3: object "A/B": field "position": a position 5000000 is beyond 100000 in size)"},
    {"huge scale", R"({"objects": [
  {"name": "A", "scale": [1, -1e9, 1]}
]})",
     R"(Demo.json:2: object "A": field "scale": a scale -1000000000 is beyond 10000 in size)"},
    {"component number beyond a float", R"({"objects": [
  {"name": "A", "components": [
    {"type": "Probe", "Speed": -1e39}
  ]}
]})",
     R"(Demo.json:3: object "A": component "Probe": field "Speed": number out of range: -1e+39)"},
};

// Empty on purpose: it only ties the ErrorCase parameter to the test below.
class SceneErrors : public ::testing::TestWithParam<ErrorCase> {};

// All four templates are written for every case, whether or not its scene uses them. Each test
// gets its own world and content folder, so a template stored by one case cannot hide an error in
// the next.
TEST_P(SceneErrors, FailWithOneMessageAndAddNothing) {
  probe::ContentDir content;
  // A valid template for the override case, so that the fault there lies in Demo.json and not in
  // the template.
  content.write("templates/Loop0.json", R"({"name": "Loop0"})");
  // Loop1 and Loop2 place each other. The scene asks for Loop1, which asks for Loop2, which asks
  // for Loop1 again, and the error is reported where the circle closes, in Loop2.json.
  content.write("templates/Loop1.json", R"({"name": "Loop1", "children": [{"template": "Loop2"}]})");
  content.write("templates/Loop2.json", "{\"name\": \"Loop2\",\n \"children\": [\n  {\"template\": \"Loop1\"}]}");
  content.write("templates/Broken.json", "{\"name\": \"Broken\",\n \"components\": [{\"type\": \"Probe\", \"Lives\": true}]}");
  eng::TestWorld w;
  // The journal is shared between tests, so entries left by an earlier one would make the final
  // check fail.
  probe::journal().clear();
  // An object from before the load. It tells a load that added nothing apart from one that emptied
  // the scene on failure.
  eng::SceneObject& kept = w.scene().create("Kept");
  // Templates that did load stay stored (outside the scene); everything else must be gone.
  auto objectsInScene = [&] {
    int n = 0;
    // ++n counts the object and is at least 1 afterwards, so the callback answers true for each
    // one it is given.
    w.scene().forEachObject(true, [&](eng::SceneObject&) { return ++n > 0; });
    return n;
  };

  const ErrorCase& c = GetParam();
  // "Demo.json" is only the name used in messages; the text comes from the case and no such file
  // is written.
  const eng::LoadResult r = eng::loadSceneText(w.scene(), c.scene, "Demo.json");
  std::string expected = c.message;
  // Each pass swaps the first marker left, five characters long, for the real folder, which is
  // known only at run time. Messages without a marker pass through unchanged.
  for (auto at = expected.find("{dir}"); at != std::string::npos; at = expected.find("{dir}"))
    expected.replace(at, 5, content.path().string());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, expected);
  EXPECT_EQ(objectsInScene(), 1);
  // Compares pointers, so the remaining root has to be the very object made above and not a new
  // one with the same name.
  EXPECT_EQ(w.scene().roots(), std::vector<eng::SceneObject*>{&kept});
  EXPECT_TRUE(probe::journal().empty());  // nothing woke or was told it loaded
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneErrors, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.what;
  // gtest accepts only letters, digits and underscores in a test name, so "event list type"
  // becomes "event_list_type". The cast is needed because isalnum is undefined for negative char
  // values.
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// The message carries no line, unlike the ones above, since nothing was read in which a line could
// be counted.
TEST(SceneErrorsFile, AMissingFileIsReportedByName) {
  eng::TestWorld w;
  const eng::LoadResult r = eng::loadSceneFile(w.scene(), "/nonexistent/Nope.json");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "/nonexistent/Nope.json: cannot read the file");
}

}  // namespace
