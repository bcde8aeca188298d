// The player's settings through the preference store: defaults before any save, a round trip
// through a reopened store, values out of range or unreadable, and a reset.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/services/MemoryPrefs.h"
#include "engine/services/SqlitePrefs.h"
#include "progress/PlayerSettings.h"

namespace {

using PlayerSettings::Values;

// Compares field by field, so a field added to Values goes unchecked until it gets a line here.
void expectSame(const Values& a, const Values& b, const char* what) {
  EXPECT_FLOAT_EQ(a.touchLook, b.touchLook) << what;
  EXPECT_FLOAT_EQ(a.mouseLook, b.mouseLook) << what;
  EXPECT_FLOAT_EQ(a.padLook, b.padLook) << what;
  EXPECT_EQ(a.invertLook, b.invertLook) << what;
  EXPECT_FLOAT_EQ(a.fieldOfView, b.fieldOfView) << what;
  EXPECT_EQ(a.subtitles, b.subtitles) << what;
  EXPECT_FLOAT_EQ(a.touchControlsScale, b.touchControlsScale) << what;
  EXPECT_FLOAT_EQ(a.touchControlsOpacity, b.touchControlsOpacity) << what;
  EXPECT_EQ(a.leftHanded, b.leftHanded) << what;
}

// Starts from a deleted file, because a database left by an earlier run would break the check for
// defaults.
TEST(PlayerSettings, SavedValuesSurviveAReopenedStoreAndResetBringsTheDefaultsBack) {
  const auto file = std::filesystem::temp_directory_path() / "zedline-player-settings-test.db";
  std::filesystem::remove(file);
  eng::setPrefs(eng::SqlitePrefs::open(file));
  expectSame(PlayerSettings::load(), Values{}, "nothing saved yet");
  EXPECT_TRUE(PlayerSettings::subtitles()) << "subtitles are on by default";

  // Each number lies inside its limits, so save() must hand it back unchanged, and subtitles are
  // off, unlike the default.
  const Values mine{0.5f, 2.0f, 1.5f, true, 75, false, 1.2f, 0.6f, true};
  const int before = PlayerSettings::revision();
  expectSame(PlayerSettings::save(mine), mine, "as stored");
  // The next open() runs while the first store is still installed, as an argument is evaluated
  // before the call. The values must therefore be in the file by then.
  eng::prefs().flush();
  EXPECT_GT(PlayerSettings::revision(), before);
  eng::setPrefs(eng::SqlitePrefs::open(file));
  expectSame(PlayerSettings::load(), mine, "after reopening the store");
  EXPECT_FALSE(PlayerSettings::subtitles());

  // The two resets each bring back their own half.
  PlayerSettings::reset();
  // The general reset covers looking, the field of view and subtitles. Scale, opacity and the
  // left-handed layout keep their saved values until resetTouchControls().
  Values touchOnly;
  touchOnly.touchControlsScale = mine.touchControlsScale;
  touchOnly.touchControlsOpacity = mine.touchControlsOpacity;
  touchOnly.leftHanded = true;
  expectSame(PlayerSettings::load(), touchOnly, "after the general reset");
  PlayerSettings::resetTouchControls();
  expectSame(PlayerSettings::load(), Values{}, "after both resets");
  // Installing another store lets go of the one that holds the file, so this comes before the file
  // is removed.
  eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
  std::filesystem::remove(file);
}

// Limits seen in the rows: 0.2 to 3 for the look speeds, 50 to 90 for the field of view, 0.7 to
// 1.4 for the scale and 0.2 to 1 for the opacity. NaN needs its own check, since it compares false
// with both ends of a range.
TEST(PlayerSettings, ValuesOutOfRangeOrUnreadableAreKeptWithinTheirLimits) {
  eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
  struct Case {
    const char* what;
    Values in, stored;
  } cases[] = {
      {"below every limit", {0.0f, -1, 0.01f, false, 10, true, 0.1f, 0}, {0.2f, 0.2f, 0.2f, false, 50, true, 0.7f, 0.2f}},
      {"above every limit", {9, 9, 9, true, 170, true, 5, 3}, {3, 3, 3, true, 90, true, 1.4f, 1}},
      {"not a number keeps the default", {NAN, NAN, NAN, false, NAN, true, NAN, NAN}, Values{}},
  };
  for (const Case& c : cases) expectSame(PlayerSettings::save(c.in), c.stored, c.what);

  // Text under a key that holds a number must load as the default and not as zero.
  eng::prefs().setString("settings.fieldOfView", "wide");  // written by something else
  EXPECT_FLOAT_EQ(PlayerSettings::load().fieldOfView, Values{}.fieldOfView);
}

}  // namespace
