// JSON records: fields in declaration order, nested lists, overwrite keeping what is left out.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/data/JsonRecord.h"
#include "engine/testkit/TestWorld.h"

namespace {

using probe::Wave;

// The shape of a saved player: scalars, a vector and lists of records holding lists.
struct Squad {
  std::string SlotKey;
  int Health = 100;
  eng::Vec3 Position{0};
  std::vector<Wave> Waves;
  std::vector<std::string> Names;
  probe::Mood mood = probe::Mood::Calm;
  // The order of these calls sets the order of members in the written text, so moving one changes
  // the expected string below.
  void fields(eng::FieldVisitor& v) {
    v("SlotKey", SlotKey);
    v("Health", Health);
    v("Position", Position);
    v("Waves", Waves);
    v("Names", Names);
    v("mood", mood);
  }
};

// Values differ from the defaults in every field, so a field lost on the way back shows. Wave 0
// has ids and wave 1 has none, which covers both a filled and an empty list.
Squad sample() {
  Squad s;
  s.SlotKey = "Slot1";
  s.Health = 64;
  s.Position = {1.5f, 0.1f, -2};
  s.Waves.resize(2);
  s.Waves[0].Count = 3;
  s.Waves[0].Ids = {7, 8};
  s.Waves[1].Where = {0, 0.25f, 0};
  s.Names = {"a", "b"};
  s.mood = probe::Mood::Angry;
  return s;
}

TEST(JsonRecord, WritesFieldsInDeclarationOrderWithNestedLists) {
  // Whole floats keep a ".0" while ints do not, 0.1f is written in its short form, enums go out by
  // name, and an unset reference is null.
  const std::string expected =
      R"({"SlotKey":"Slot1","Health":64,"Position":{"x":1.5,"y":0.1,"z":-2.0},)"
      R"("Waves":[{"Count":3,"Where":{"x":0.0,"y":0.0,"z":0.0},"Spawn":null,"Ids":[7,8]},)"
      R"({"Count":0,"Where":{"x":0.0,"y":0.25,"z":0.0},"Spawn":null,"Ids":[]}],)"
      R"("Names":["a","b"],"mood":"Angry"})";
  EXPECT_EQ(eng::json::write(sample()), expected);
}

TEST(JsonRecord, WritesReferencesAsObjectPaths) {
  eng::TestWorld w;
  auto& root = w.scene().create("Player");
  auto& cam = w.scene().create("Main Camera", &root.transform());
  Wave wave;
  wave.Spawn.reset(&cam);
  EXPECT_EQ(eng::json::write(wave), R"({"Count":0,"Where":{"x":0.0,"y":0.0,"z":0.0},"Spawn":"Player/Main Camera","Ids":[]})");
}

TEST(JsonRecord, OverwriteRestoresWhatWasWritten) {
  const Squad original = sample();
  Squad restored;
  ASSERT_TRUE(eng::json::overwrite(eng::json::write(original), restored));
  // Squad has no equality operator, so records are compared through their text.
  EXPECT_EQ(eng::json::write(restored), eng::json::write(original));
  EXPECT_EQ(restored.Position, original.Position);  // floats come back exactly
}

// Merging goes down into nested records: only y of Position changes. The list shrinks to one
// element, which reuses the old element 0 and so keeps its Ids. The unknown member "Extra" is
// ignored and is no error.
TEST(JsonRecord, MembersLeftOutKeepTheRecordsValues) {
  Squad s = sample();
  ASSERT_TRUE(eng::json::overwrite(R"({"Health": 5, "Position": {"y": 9}, "Waves": [{"Count": 1}], "Extra": 1})", s));
  EXPECT_EQ(s.Health, 5);
  EXPECT_EQ(s.SlotKey, "Slot1");
  EXPECT_EQ(s.Position, eng::Vec3(1.5f, 9, -2));
  ASSERT_EQ(s.Waves.size(), 1u);  // a list in the text replaces the list
  EXPECT_EQ(s.Waves[0].Count, 1);
  EXPECT_EQ(s.Waves[0].Ids, (std::vector<int>{7, 8}));  // the surviving element keeps the rest
  EXPECT_EQ(s.Names, (std::vector<std::string>{"a", "b"}));
}

// Several rows put a valid Health of 5 before the error, so writing fields while still checking
// later ones would leave 5 in place of 64. 99999999999 is beyond a 32-bit int and must be refused,
// not wrapped.
TEST(JsonRecord, BadTextChangesNothing) {
  const char* bad[] = {
      "",
      "not json",
      "[1, 2]",
      R"({"Health": "full"})",
      R"({"Health": 1.5})",
      R"({"Health": 99999999999})",
      R"({"Health": 5, "Waves": [{"Count": 1}, {"Count": "two"}]})",
      R"({"Health": 5, "Names": ["a", 3]})",
      R"({"Health": 5, "mood": "Happy"})",
      R"({"Health": 5, "Position": [1, 2]})",
      R"({"Health": 5,)",
  };
  for (const char* text : bad) {
    Squad s = sample();
    const std::string before = eng::json::write(s);
    EXPECT_FALSE(eng::json::overwrite(text, s)) << text;
    EXPECT_EQ(eng::json::write(s), before) << text;
  }
}

}  // namespace
