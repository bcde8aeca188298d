// Scene files: values of every kind, references resolved after the whole file, wake order,
// templates with overrides.
#include <gtest/gtest.h>

#include "ContentDir.h"
#include "Probe.h"
#include "engine/core/Math.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"

namespace {

using probe::journal;
using probe::Marker;
using probe::Probe;

// Shared by three tests: the value checks, the round trip through JSON and the damaged-input test,
// so a change here reaches all of them. It mixes the accepted spellings: a layer by name or
// number, an enum by name or number, a vector as a list or as named axes, and a comment inside the
// JSON. Player refers to Enemy, which comes later, so references can only be resolved once the
// whole file is read.
constexpr const char* kEveryKind = R"({
  // A player with a camera, and an enemy further down the file.
  "objects": [
    { "name": "Player", "tag": "Player", "layer": "UI", "position": [1, 2, 3], "rotation": [0, 90, 0],
      "scale": {"x": 2},
      "components": [
        { "type": "Probe", "enabled": false, "Speed": 2.5, "Lives": 7, "Armed": true, "Big": 1e10,
          "Label": "hero", "Size": [1, 2], "Offset": {"x": 1, "y": 2, "z": 3}, "Box": [1, 2, 3, 4],
          "Turn": [0, 0, 90], "Tint": "#ff8000", "mood": "Angry", "Falloff": [[0, 1], [2, 0]],
          "Clip": "Gunshot", "Target": "Player/Main Camera", "Pivot": "Player/Main Camera",
          "Buddy": "Enemy", "Marks": ["Enemy", null, "Player"],
          "Waves": [{"Count": 2, "Spawn": "Enemy", "Ids": [4, 5]}, {"Where": [0, 1, 0]}],
          "Main": {"Count": 1},
          "OnHit": [{"target": "Enemy", "type": "Probe", "call": "SetLives", "arg": 4},
                    {"target": "Player/Main Camera", "type": "SceneObject", "call": "SetActive", "arg": false}] }
      ],
      "children": [ { "name": "Main Camera", "tag": "MainCamera" } ] },
    { "name": "Enemy", "layer": 2, "components": [ { "type": "Probe", "mood": 2 } ] }
  ]
})";

TEST(SceneLoader, ReadsEveryKindOfValueAndResolvesReferencesAcrossTheFile) {
  eng::TestWorld w;
  const eng::LoadResult r = eng::loadSceneText(w.scene(), kEveryKind, "Demo.json");
  ASSERT_TRUE(r.ok) << r.error;
  eng::SceneObject* player = w.scene().find("Player");
  eng::SceneObject* camera = w.scene().find("Player/Main Camera");
  eng::SceneObject* enemy = w.scene().find("Enemy");
  // Fatal, because the checks below dereference all three pointers.
  ASSERT_TRUE(player && camera && enemy);
  EXPECT_EQ(player->tag, "Player");
  EXPECT_EQ(player->layer(), 5);
  EXPECT_EQ(enemy->layer(), 2);
  EXPECT_EQ(player->transform().localPosition(), eng::Vec3(1, 2, 3));
  // The file gives only x, and the axes left out stay at 1.
  EXPECT_EQ(player->transform().localScale(), eng::Vec3(2, 1, 1));
  EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3);

  Probe& p = *player->getComponent<Probe>();
  EXPECT_FALSE(p.enabled());
  EXPECT_EQ(p.Speed, 2.5f);
  EXPECT_EQ(p.Lives, 7);
  EXPECT_TRUE(p.Armed);
  EXPECT_EQ(p.Big, 1e10);
  EXPECT_EQ(p.Label, "hero");
  EXPECT_EQ(p.Size, eng::Vec2(1, 2));
  EXPECT_EQ(p.Offset, eng::Vec3(1, 2, 3));
  EXPECT_EQ(p.Box, eng::Vec4(1, 2, 3, 4));
  // Compares rotations by the angle between them, with a tolerance, because float rounding rules
  // out an exact match.
  EXPECT_NEAR(eng::mathx::angle(p.Turn, eng::mathx::euler(0, 0, 90)), 0, 1e-3);
  // Each pair of hex digits is one channel out of 255: ff is 1, 80 is 128 / 255 and 00 is 0.
  // Without digits for alpha it is 1.
  EXPECT_EQ(p.Tint, eng::Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(p.mood, probe::Mood::Angry);
  EXPECT_FLOAT_EQ(p.Falloff.evaluate(0), 1);
  EXPECT_FLOAT_EQ(p.Falloff.evaluate(2), 0);
  EXPECT_EQ(p.Clip.name, "Gunshot");
  EXPECT_EQ(p.Target.get(), camera);
  // Target and Pivot hold the same path in the file. The type of the field decides what it turns
  // into: the object itself, its transform or, for Buddy, the Probe on the named object.
  EXPECT_EQ(p.Pivot.get(), &camera->transform());
  EXPECT_EQ(p.Buddy.get(), enemy->getComponent<Probe>());
  ASSERT_EQ(p.Marks.size(), 3u);
  EXPECT_EQ(p.Marks[0].get(), enemy);
  // A null keeps its place in the list as an empty reference, so "Player" stays at index 2.
  EXPECT_EQ(p.Marks[1].get(), nullptr);
  EXPECT_EQ(p.Marks[2].get(), player);
  ASSERT_EQ(p.Waves.size(), 2u);
  EXPECT_EQ(p.Waves[0].Count, 2);
  EXPECT_EQ(p.Waves[0].Spawn.get(), enemy);
  EXPECT_EQ(p.Waves[0].Ids, (std::vector<int>{4, 5}));
  EXPECT_EQ(p.Waves[1].Where, eng::Vec3(0, 1, 0));
  EXPECT_EQ(p.Main.Count, 1);
  // Enemy's mood is written as 2, which counts from zero through Calm, Angry and Asleep.
  EXPECT_EQ(enemy->getComponent<Probe>()->mood, probe::Mood::Asleep);

  // Comes last because it changes the scene: the first binding sets Enemy's Lives to 4, the second
  // switches the camera off.
  p.OnHit.invoke();
  EXPECT_EQ(enemy->getComponent<Probe>()->Lives, 4);
  EXPECT_FALSE(camera->activeSelf());
}

// Writes a loaded Probe to text, reads that into a new one and writes it again. Comparing the two
// texts covers each written field without naming it, so a field that is written but not read back
// shows up as a difference.
TEST(SceneLoader, AComponentWrittenAsJsonReadsBackTheSame) {
  eng::TestWorld w;
  ASSERT_TRUE(eng::loadSceneText(w.scene(), kEveryKind, "Demo.json").ok);
  Probe& loaded = *w.scene().find("Player")->getComponent<Probe>();
  const std::string text = eng::json::write(loaded);
  // Stands alone, outside any scene, so there are no objects among which a path could be looked
  // up.
  Probe fresh;
  ASSERT_TRUE(eng::json::overwrite(text, fresh));
  // References and event lists are not restored from records; everything else is.
  fresh.Target = loaded.Target;
  fresh.Pivot = loaded.Pivot;
  fresh.Buddy = loaded.Buddy;
  fresh.Marks = loaded.Marks;
  // Only Spawn is a reference. Count, Where and Ids have to come from the text, and so does the
  // number of waves.
  for (std::size_t i = 0; i < fresh.Waves.size(); ++i) fresh.Waves[i].Spawn = loaded.Waves[i].Spawn;
  fresh.OnHit.bindings = loaded.OnHit.bindings;
  EXPECT_EQ(eng::json::write(fresh), text);
}

// Loading has two passes: first all components are told they loaded, inactive ones included, then
// the active ones wake. A's wake looks for B, which stands later in the file, and "B found" shows
// that B already exists by then. A2 and C are inactive and do not wake, while A1 wakes although
// its Probe is disabled.
TEST(SceneLoader, WakeRunsInFileOrderDepthFirstAfterEveryObjectIsLoaded) {
  eng::TestWorld w;
  journal().clear();
  const char* text = R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "FindOnWake": "B"}],
     "children": [{"name": "A1", "components": [{"type": "Probe", "enabled": false}]},
                  {"name": "A2", "active": false, "components": [{"type": "Probe"}]}]},
    {"name": "B", "components": [{"type": "Probe"}]},
    {"name": "C", "active": false, "components": [{"type": "Probe"}]}
  ]})";
  ASSERT_TRUE(eng::loadSceneText(w.scene(), text, "Order.json").ok);
  const std::vector<std::string> expected = {"loaded A", "loaded A1", "loaded A2", "loaded B", "loaded C",
                                             "wake A",   "B found",   "wake A1",   "wake B"};
  EXPECT_EQ(journal(), expected);
  auto* a1 = w.scene().find("A1")->getComponent<Probe>();
  EXPECT_TRUE(a1->woken());  // wake runs for a disabled behaviour too
  EXPECT_FALSE(a1->isActiveAndEnabled());

  journal().clear();
  eng::SceneObject* c = nullptr;
  for (eng::SceneObject* r : w.scene().roots())
    if (r->name == "C") c = r;
  ASSERT_NE(c, nullptr);
  // The wake that was held back runs inside this call, and the "loaded" notice is not repeated.
  c->setActive(true);
  EXPECT_EQ(journal(), std::vector<std::string>{"wake C"});
}

// Places the same template twice, once nearly as it is and once renamed and changed, and checks
// that the copies share neither values nor references.
TEST(SceneLoader, TemplatesArePlacedWithOverridesAndTheirOwnReferences) {
  probe::ContentDir content;
  // Paths in a template start at its own root: "Barrel" is its child and "." the root itself.
  content.write("templates/Turret.json", R"({
    "name": "Turret",
    "components": [{"type": "Probe", "Speed": 3, "Label": "turret", "Target": "Barrel", "Pivot": "."}],
    "children": [{"name": "Barrel", "position": [0, 1, 0], "components": [{"type": "Marker", "Id": 1}]}]
  })");
  eng::TestWorld w;
  journal().clear();
  // T2's entry changes the root through its own members and the child through "overrides", keyed
  // by the child's path, and adds a child of its own. Watcher uses a path from the scene, which
  // reaches into the placed copy.
  const char* text = R"({"objects": [
    {"template": "Turret", "position": [5, 0, 0]},
    {"template": "Turret", "name": "T2", "components": [{"type": "Probe", "Speed": 9}],
     "overrides": {"Barrel": {"position": [0, 2, 0], "components": [{"type": "Marker", "Id": 7}]}},
     "children": [{"name": "Flag"}]},
    {"name": "Watcher", "components": [{"type": "Probe", "Target": "T2/Barrel"}]}
  ]})";
  const eng::LoadResult r = eng::loadSceneText(w.scene(), text, "Turrets.json");
  ASSERT_TRUE(r.ok) << r.error;

  eng::SceneObject* t1 = w.scene().find("Turret");
  eng::SceneObject* t2 = w.scene().find("T2");
  ASSERT_TRUE(t1 && t2);
  EXPECT_EQ(t1->transform().position(), eng::Vec3(5, 0, 0));
  auto& barrel1 = t1->transform().find("Barrel")->object();
  auto& barrel2 = t2->transform().find("Barrel")->object();
  Probe& p1 = *t1->getComponent<Probe>();
  Probe& p2 = *t2->getComponent<Probe>();
  EXPECT_EQ(p1.Speed, 3);
  // The reference leads to this copy's own barrel, not to the one in the stored template or in T2.
  EXPECT_EQ(p1.Target.get(), &barrel1);
  EXPECT_EQ(p1.Pivot.get(), &t1->transform());
  EXPECT_EQ(barrel1.getComponent<Marker>()->Id, 1);
  // A local position: with the turret at (5, 0, 0), the barrel stands at (5, 1, 0) in the world.
  EXPECT_EQ(barrel1.transform().localPosition(), eng::Vec3(0, 1, 0));

  EXPECT_EQ(t2->getComponents<Probe>().size(), 1u);  // the entry changed the template's probe
  EXPECT_EQ(p2.Speed, 9);
  EXPECT_EQ(p2.Label, "turret");  // fields the override leaves out keep the template's values
  EXPECT_EQ(p2.Target.get(), &barrel2);
  // Overrides of a child follow the same rule: a component of a type already there is changed, not
  // added a second time.
  EXPECT_EQ(barrel2.getComponents<Marker>().size(), 1u);
  EXPECT_EQ(barrel2.getComponent<Marker>()->Id, 7);
  EXPECT_EQ(barrel2.transform().localPosition(), eng::Vec3(0, 2, 0));
  EXPECT_NE(t2->transform().find("Flag"), nullptr);
  EXPECT_EQ(w.scene().find("Watcher")->getComponent<Probe>()->Target.get(), &barrel2);

  // T2 already has its new name when it is told it loaded, so names are set before that notice.
  // The stored template adds no entry of its own.
  const std::vector<std::string> expected = {"loaded Turret", "loaded T2", "loaded Watcher",
                                             "wake Turret",   "wake T2",   "wake Watcher"};
  EXPECT_EQ(journal(), expected);
  // The stored template stays out of the scene's search and never wakes.
  ASSERT_NE(w.scene().templateObject("Turret"), nullptr);
  EXPECT_FALSE(w.scene().templateObject("Turret")->getComponent<Probe>()->woken());
}

TEST(SceneLoader, CloneOfALoadedTemplateKeepsItsInactiveFlagUntilActivated) {
  probe::ContentDir content;
  content.write("templates/Wave.json", R"({"name": "Wave", "active": false,
    "components": [{"type": "Probe", "Target": "Member"}], "children": [{"name": "Member"}]})");
  eng::TestWorld w;
  journal().clear();
  // No scene was loaded before this, so asking for the template is enough to have it read from the
  // content folder.
  eng::SceneObject* t = w.scene().templateObject("Wave");
  ASSERT_NE(t, nullptr);
  eng::SceneObject& copy = w.scene().clone(*t);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_EQ(copy.getComponent<Probe>()->Target.get(), &copy.transform().find("Member")->object());
  // The single entry belongs to the copy; reading the template itself was not logged.
  EXPECT_EQ(journal(), std::vector<std::string>{"loaded Wave (Clone)"});
  copy.setActive(true);
  EXPECT_EQ(journal().back(), "wake Wave (Clone)");
}

TEST(SceneLoader, NoInputCrashesTheLoaderOrLeavesObjectsBehind) {
  // Every prefix of a valid file, and the file with each structural character replaced.
  eng::TestWorld w;
  const std::string full = kEveryKind;
  auto check = [&](const std::string& text) {
    // Taken anew for each text, so a failed load is measured against the state just before it.
    const std::size_t before = w.scene().objectCount();
    const eng::LoadResult r = eng::loadSceneText(w.scene(), text, "Fuzz.json");
    // Some damaged texts are still valid, such as the one whose comma inside the JSON comment was
    // replaced. Their objects are cleared so that they do not pile up over the many loads.
    if (r.ok) {
      w.scene().clearForLoad();
    } else {
      // rfind with position 0 can only match at the very start, so this tests for a prefix without
      // searching the rest.
      EXPECT_EQ(r.error.rfind("Fuzz.json:", 0), 0u) << r.error;
      EXPECT_EQ(w.scene().objectCount(), before);
    }
  };
  // Cuts the text at lengths 0, 7, 14 and so on, which includes the empty text.
  for (std::size_t n = 0; n < full.size(); n += 7) check(full.substr(0, n));
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (std::string_view("{}[]\":,").find(full[i]) == std::string_view::npos) continue;
    std::string t = full;
    // A digit removes the structure and can also join its neighbour: the comma after 2.5 turns the
    // number into 2.51 and leaves no separator before the next member.
    t[i] = '1';
    check(t);
  }
}

}  // namespace
