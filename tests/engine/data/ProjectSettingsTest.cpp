// Project settings: the authored project file, and clear errors for bad ones.
#include <gtest/gtest.h>

#include "ContentDir.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneLoader.h"

namespace {

// Loads the real project file for each test and restores the defaults afterwards.
struct ProjectFile : ::testing::Test {
  // An empty string means success and any other text is the error. The fatal ASSERT keeps gtest
  // from running the test body on settings that did not load.
  void SetUp() override {
    const std::string err = eng::loadProjectSettings(eng::contentDir() / "project.json");
    ASSERT_EQ(err, "");
  }
  // eng::project() is one shared object, so the layers read here would otherwise still be in place
  // for the next test. gtest calls this even when SetUp failed.
  void TearDown() override { eng::project() = eng::ProjectSettings(); }
};

// Checked both from name to number and back. Numbers 1 and 4 have no row here, so layers keep the
// numbers the file gives them and are not counted up in order.
TEST_F(ProjectFile, LayersHaveTheirFixedNumbers) {
  const std::pair<const char*, int> layers[] = {
      {"Default", 0},      {"IgnoreRaycast", 2},     {"Obstacle", 3},     {"UI", 5},
      {"MorviZombie", 6},  {"Target", 7},            {"CutScene", 8},     {"Weapon", 9},
      {"ShooterAISensor", 10}, {"Destination", 11},  {"ZombieSensor", 12}, {"AwarenessTrigger", 13},
      {"Food", 14},        {"MinimapIcon", 15},      {"ShooterAI", 16},   {"Projectile", 17},
  };
  for (auto [name, number] : layers) {
    EXPECT_EQ(eng::project().layer(name), number) << name;
    EXPECT_EQ(eng::project().layerName(number), name);
  }
  // An unknown name gives -1 and not 0, because 0 is a real layer, Default.
  EXPECT_EQ(eng::project().layer("Water"), -1);
  // Each named layer sets the bit of its number: Default is 1 << 0 = 1 and Obstacle 1 << 3 = 8,
  // together 9, binary 1001.
  EXPECT_EQ(eng::project().mask({"Default", "Obstacle"}), 0b1001u);
}

TEST_F(ProjectFile, ContactMatrixKeepsSensorsAwayFromMarkers) {
  struct Pair {
    const char* a;
    const char* b;
    bool contact;
  };
  const Pair pairs[] = {
      {"ZombieSensor", "Default", true},         {"ZombieSensor", "AwarenessTrigger", true},
      {"ZombieSensor", "Destination", false},    {"ZombieSensor", "Food", false},
      {"ZombieSensor", "ZombieSensor", false},   {"ZombieSensor", "ShooterAISensor", false},
      {"Destination", "MorviZombie", true},      {"Destination", "ShooterAI", true},
      {"AwarenessTrigger", "ShooterAISensor", true}, {"AwarenessTrigger", "MorviZombie", false},
      {"AwarenessTrigger", "Default", false},    {"AwarenessTrigger", "Destination", false},
      {"ShooterAISensor", "Default", true},      {"ShooterAISensor", "Destination", false},
      {"MinimapIcon", "Default", false},         {"MinimapIcon", "MinimapIcon", false},
      {"Projectile", "Weapon", false},           {"Projectile", "MorviZombie", true},
  };
  const eng::ProjectSettings& p = eng::project();
  for (const Pair& c : pairs) {
    EXPECT_EQ(p.collide(p.layer(c.a), p.layer(c.b)), c.contact) << c.a << " / " << c.b;
    // The swapped question must get the same answer, so a pair needs only one row above and blocks
    // contact in both orders.
    EXPECT_EQ(p.collide(p.layer(c.b), p.layer(c.a)), c.contact) << c.b << " / " << c.a;
  }
}

TEST_F(ProjectFile, BuildListPutsGameplayScenesAtEnvironmentPlusTwo) {
  // Indexes count from zero. "MainMenu" at 4 and "Main Menu" at 6 are separate scenes, so the
  // lookup has to tell names apart by a space alone.
  const std::pair<const char*, int> scenes[] = {
      {"Loading", 0}, {"Dare Scene", 1}, {"MilitaryMobile 1", 2}, {"Night_scene", 3},
      {"MainMenu", 4}, {"GunSelection", 5}, {"Main Menu", 6},
  };
  for (auto [name, index] : scenes) EXPECT_EQ(eng::project().buildIndex(name), index) << name;
  EXPECT_EQ(eng::project().buildIndex("Nowhere"), -1);
}

struct BadSettings {
  const char* text;
  const char* message;  // after "<file>:"
};

TEST(ProjectSettingsErrors, ABadFileNamesTheLineAndFieldAndChangesNothing) {
  const BadSettings cases[] = {
      {"{\n  \"layers\": {\"0\": \"Default\",\n  \"40\": \"Far\"}\n}", "3: field \"layers\": \"40\" is not a layer number from 0 to 31"},
      {"{\"layers\": {\"0\": \"A\", \"1\": \"A\"}}", "1: field \"layers\": layer name \"A\" is used twice"},
      {"{\"layers\": {\"0\": \"Default\"},\n \"noContact\": [[\"Default\", \"Lava\"]]}", "2: field \"noContact\": unknown layer \"Lava\""},
      {"{\"noContact\": [[\"Default\"]]}", "1: field \"noContact\": expected a pair [layer, layer], got an array"},
      {"{\"buildList\": [\"A\",\n \"B\",\n \"A\"]}", "3: field \"buildList\": scene \"A\" is listed twice"},
      {"{\"inputs\": [{\"name\": \"Fire\",\n \"sensitivity\": \"high\"}]}", "2: field \"inputs[0].sensitivity\": expected a number, got \"high\""},
      {"{\"inputs\": [{\"name\": \"Fire\", \"kind\": \"lever\"}]}", "1: field \"inputs[0].kind\": expected \"button\" or \"axis\", got \"lever\""},
      {"{\"tags\": [\"a\", 1]}", "1: field \"tags\": expected a string, got 1"},
      {"{\n\"colours\": 1}", "2: unknown field \"colours\""},
      {"{\n\"tags\": [}", "2: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
  };
  probe::ContentDir dir;
  for (const BadSettings& c : cases) {
    const auto file = dir.write("project.json", c.text);
    // A marker value that no case contains. If the loader stored fields before it had checked the
    // whole file, the buildList case would replace it and the comparison below would fail.
    eng::project().buildList = {"Untouched"};
    const std::string err = eng::loadProjectSettings(file);
    EXPECT_EQ(err, file.string() + ":" + c.message) << c.text;
    EXPECT_EQ(eng::project().buildList, std::vector<std::string>{"Untouched"});
  }
  // Plain TESTs have no fixture to clean up after them, so the shared settings are put back by
  // hand.
  eng::project() = eng::ProjectSettings();
}

TEST(ProjectSettingsErrors, InputsAreReadWithEveryMember) {
  probe::ContentDir dir;
  const auto file = dir.write("project.json", R"({"inputs": [
    {"name": "Horizontal", "kind": "axis", "positive": ["d", "right"], "negative": ["a"], "sensitivity": 2,
     "invert": true, "gamepad": ["dpright"]},
    {"name": "Mouse X", "kind": "axis", "source": "mouse x"}]})");
  ASSERT_EQ(eng::loadProjectSettings(file), "");
  const eng::InputBinding* h = eng::project().input("Horizontal");
  ASSERT_NE(h, nullptr);
  // The extra parentheses are needed because the preprocessor would split the macro's arguments at
  // the comma inside the braces.
  EXPECT_EQ(h->positive, (std::vector<std::string>{"d", "right"}));
  EXPECT_EQ(h->negative, std::vector<std::string>{"a"});
  EXPECT_EQ(h->sensitivity, 2);
  EXPECT_TRUE(h->invert);
  EXPECT_EQ(h->gamepad, std::vector<std::string>{"dpright"});
  EXPECT_EQ(eng::project().input("Mouse X")->source, "mouse x");
  // Loading also records the folder of the file it read as the content folder.
  EXPECT_EQ(eng::project().contentDir, dir.path());
  eng::project() = eng::ProjectSettings();
}

TEST(ProjectSettingsDefaults, EveryLayerCollidesAndTheContentFolderFollowsTheEnvironment) {
  const eng::ProjectSettings d;
  EXPECT_TRUE(d.collide(0, 31));
  // Layers run from 0 to 31, so 32 is one past the end and collides with nothing, even while all
  // real layers collide by default.
  EXPECT_FALSE(d.collide(0, 32));
  EXPECT_EQ(d.layer("Default"), 0);
  // Creating this object is what moves eng::contentDir() to its folder, so it has to exist before
  // the two calls below.
  probe::ContentDir dir;
  EXPECT_EQ(eng::contentDir(), dir.path());
  EXPECT_EQ(eng::scenePath("MainMenu"), dir.path() / "scenes" / "MainMenu.json");
}

}  // namespace
