// The synthesised clips: every name makes a sound that is repeatable, bounded, starts and ends
// without a click, and the music loops join seamlessly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"

namespace {

// Checks that the synthesiser offers a fixed list of required names, then builds each clip it
// lists and examines its samples. EverySynthClip takes its parameters from names(), so a new
// recipe is covered without an edit here. Numbered takes are compared with each other, and an
// unknown name must give a null pointer.
TEST(ClipSynth, CoversTheSoundsTheGameAsksFor) {
  const auto names = eng::ClipSynth::names();
  for (const char* needed :
       {"pistol_shot", "rifle_shot", "shotgun_shot", "sniper_shot", "rocket_launch", "explosion", "dry_fire",
        "mag_out", "mag_in", "reload", "weapon_switch", "footstep_1", "footstep_run_1", "jump", "land",
        "player_hurt_1", "player_death", "zombie_groan_1", "zombie_attack", "zombie_hurt", "zombie_death",
        "dog_bark", "dog_bite", "door_open", "door_close", "pickup", "ui_click", "ui_hover", "headshot",
        "music_menu", "music_level"})
    EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
  EXPECT_EQ(eng::ClipSynth::make("not_a_recipe"), nullptr);
}

class EverySynthClip : public ::testing::TestWithParam<std::string> {};

TEST_P(EverySynthClip, IsRepeatableBoundedAndClickFree) {
  auto a = eng::ClipSynth::make(GetParam());
  auto b = eng::ClipSynth::make(GetParam());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), GetParam());
  EXPECT_EQ(a->samples(), b->samples()) << "same name, same samples";
  EXPECT_GT(a->length(), 0.03f);
  EXPECT_LT(a->length(), 20.0f);
  EXPECT_GT(a->peak(), 0.2f);
  EXPECT_LE(a->peak(), 1.0f);

  const auto& s = a->samples();
  const int ch = a->channels();
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  const bool music = GetParam().rfind("music_", 0) == 0;
  if (music) {
    EXPECT_EQ(ch, 2);
    // Across the loop point the wave moves no more than it does anywhere inside the loop.
    int largestStep = 0;
    // Samples are interleaved by channel, so the previous sample of the same channel lies ch
    // entries back. In stereo, s[2] is compared with s[0], not with s[1].
    for (std::size_t i = ch; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - ch]));
    // The jump from the last frame to the first is what a listener hears when the loop wraps.
    for (int c = 0; c < ch; ++c) EXPECT_LE(std::abs(s[c] - s[s.size() - ch + c]), largestStep);
  } else {
    EXPECT_EQ(ch, 1) << "effects are mono so they can be placed in the world";
    EXPECT_LT(std::abs(s.front()), 3300) << "starts near silence";
    EXPECT_EQ(s.back(), 0) << "ends in silence";
  }
}

// The clip name becomes part of the test name, so recipe names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Audio, EverySynthClip, ::testing::ValuesIn(eng::ClipSynth::names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ClipSynth, NumberedTakesDiffer) {
  for (const char* base : {"footstep_", "footstep_run_", "player_hurt_", "zombie_groan_"}) {
    auto one = eng::ClipSynth::make(std::string(base) + "1");
    auto two = eng::ClipSynth::make(std::string(base) + "2");
    // Stops before the dereference below if either take is missing.
    ASSERT_TRUE(one && two) << base;
    EXPECT_NE(one->samples(), two->samples()) << base;
  }
}

}  // namespace
