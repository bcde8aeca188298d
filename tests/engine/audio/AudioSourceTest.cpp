// Voice rules of audio sources: overlapping one-shots, what counts as playing, pitch captured
// per sound, looping, stopping, pausing, and sound time that ignores the time scale.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testkit/TestWorld.h"

namespace {

// Replays small scripts against an AudioSource in a TestWorld and compares isPlaying and
// voiceCount with expected values. Each VoiceCase gets a fresh Fixture; in each frame the due
// actions run first, then the due checks, then the world steps by kDt. PitchLength measures how
// long a 1 s clip lasts at several pitches, started as main clip and as one-shot. The plain tests
// at the end build their own worlds to cover play-on-enable, the log entry of a disabled source
// and timing without an AudioSystem.
constexpr double kDt = 0.1;

// Member order matters: speaker is created from world and source from speaker, so each must be
// declared after the one it uses. The clip has 1000 samples at 1000 per second, exactly 1 s, which
// makes the end times in the tables exact.
struct Fixture {
  eng::TestWorld world;
  eng::SceneObject& speaker = world.scene().create("Speaker");
  eng::AudioSource& source = speaker.addComponent<eng::AudioSource>();
  std::shared_ptr<eng::AudioClip> second = audiotest::sine("one second", 1.0, 1000);

  Fixture() {
    world.engine().addSystem<eng::AudioSystem>(eng::AudioOutputKind::Silent);
    source.clip = eng::AssetRef<eng::AudioClip>(second);
  }
};

struct Action {
  double at;  // seconds after the start, applied between frames
  std::function<void(Fixture&)> run;
};

// The voice count covers the main clip and one-shots together, and paused sounds still count: a
// paused source reports playing false with its voices unchanged.
struct Check {
  double at;
  bool playing;
  int voices;
};

struct VoiceCase {
  const char* name;
  std::vector<Action> actions;
  std::vector<Check> checks;
};

void PrintTo(const VoiceCase& c, std::ostream* os) { *os << c.name; }

void oneShot(Fixture& f) { f.source.playOneShot(f.second); }
void play(Fixture& f) { f.source.play(); }

// A sound's end is exclusive: one started at 0.5 is gone in the check at 1.5. Paused time is not
// used up: 0.3 s heard, a pause until 2.0, then the remaining 0.7 s ends at 2.7. Loop switched off
// at 2.3 falls in the third pass, which ends at 3.0. A one-shot at pitch 2 ends at 0.5 even though
// the pitch is set back to 1 straight after it.
const VoiceCase kVoiceCases[] = {
    {"one-shots overlap and each runs its full length",
     {{0, oneShot}, {0.5, oneShot}},
     {{0.4, true, 1}, {0.6, true, 2}, {1.2, true, 1}, {1.5, false, 0}}},
    {"a lone one-shot counts as playing until its end",
     {{0, oneShot}},
     {{0.9, true, 1}, {1.0, false, 0}}},
    {"pitch set after a one-shot applies from the next sound on",
     {{0, [](Fixture& f) { f.source.pitch = 2; oneShot(f); f.source.pitch = 1; }}, {0.2, oneShot}},
     {{0.4, true, 2}, {0.5, true, 1}, {1.1, true, 1}, {1.2, false, 0}}},
    {"the main clip loops until stopped",
     {{0, [](Fixture& f) { f.source.loop = true; play(f); }}, {5.0, [](Fixture& f) { f.source.stop(); }}},
     {{1.0, true, 1}, {4.9, true, 1}, {5.0, false, 0}}},
    {"switching the loop off lets the current pass play out",
     {{0, [](Fixture& f) { f.source.loop = true; play(f); }}, {2.3, [](Fixture& f) { f.source.loop = false; }}},
     {{2.9, true, 1}, {3.0, false, 0}}},
    {"stop ends the main clip and every one-shot",
     {{0, [](Fixture& f) { play(f); oneShot(f); oneShot(f); }}, {0.3, [](Fixture& f) { f.source.stop(); }}},
     {{0.2, true, 3}, {0.3, false, 0}}},
    {"play restarts a playing main clip from the beginning",
     {{0, play}, {0.6, play}},
     {{1.2, true, 1}, {1.5, true, 1}, {1.6, false, 0}}},
    {"play does not cut one-shots",
     {{0, oneShot}, {0.5, play}},
     {{0.6, true, 2}, {1.0, true, 1}, {1.5, false, 0}}},
    {"pause holds every sound and unPause continues it",
     {{0, [](Fixture& f) { play(f); oneShot(f); }}, {0.3, [](Fixture& f) { f.source.pause(); }},
      {2.0, [](Fixture& f) { f.source.unPause(); }}},
     {{0.5, false, 2}, {1.9, false, 2}, {2.6, true, 2}, {2.7, false, 0}}},
    {"setTime moves the main clip",
     {{0, [](Fixture& f) { play(f); f.source.setTime(0.5f); }}},
     {{0.4, true, 1}, {0.5, false, 0}}},
    {"sound time ignores the time scale",
     {{0, [](Fixture& f) { eng::time().setScale(0); play(f); oneShot(f); }}},
     {{0.9, true, 2}, {1.0, false, 0}}},
    {"a clip played while disabled does not start",
     {{0, [](Fixture& f) { f.source.setEnabled(false); play(f); oneShot(f); }}},
     {{0.0, false, 0}}},
    {"disabling a source stops it",
     {{0, [](Fixture& f) { play(f); oneShot(f); }}, {0.2, [](Fixture& f) { f.speaker.setActive(false); }}},
     {{0.1, true, 2}, {0.2, false, 0}}},
};

class VoiceRules : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(VoiceRules, PlayingAndVoiceCountFollowTheScript) {
  const VoiceCase& c = GetParam();
  Fixture f;
  double last = 0;
  // The run must reach the later of the last check and the last action, or the tail of a script
  // would be skipped silently.
  for (const Check& k : c.checks) last = std::max(last, k.at);
  for (const Action& a : c.actions) last = std::max(last, a.at);
  const int frames = static_cast<int>(std::lround(last / kDt));
  for (int frame = 0; frame <= frames; ++frame) {
    const double t = frame * kDt;
    // Times are rounded to the nearest frame because 0.3 / 0.1 is slightly below 3 in doubles and
    // truncation would pick frame 2. Actions come before checks, so a stop at 5.0 is already
    // visible to the check at 5.0.
    for (const Action& a : c.actions)
      if (std::lround(a.at / kDt) == frame) a.run(f);
    for (const Check& k : c.checks)
      if (std::lround(k.at / kDt) == frame) {
        EXPECT_EQ(f.source.isPlaying(), k.playing) << c.name << " at " << t << " s";
        EXPECT_EQ(f.source.voiceCount(), k.voices) << c.name << " at " << t << " s";
      }
    // Stepping last means a check at time t sees t / kDt completed steps, and frame 0 is checked
    // before any time has passed.
    f.world.step(1, kDt);
  }
}

// Tests are named by index because the case names contain spaces and commas, which GoogleTest does
// not accept in test names.
INSTANTIATE_TEST_SUITE_P(Audio, VoiceRules, ::testing::ValuesIn(kVoiceCases),
                         [](const ::testing::TestParamInfo<VoiceCase>& info) { return "case" + std::to_string(info.index); });

struct PitchCase {
  float pitch;
  double heardFor;  // seconds of a 1 s clip
};

void PrintTo(const PitchCase& c, std::ostream* os) { *os << "pitch " << c.pitch; }

class PitchLength : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchLength, MainClipAndOneShotLastLengthOverPitch) {
  // A finer step than kDt, since 0.25 s is five whole frames here but would be two and a half at
  // 0.1.
  constexpr double dt = 0.05;
  for (bool asOneShot : {false, true}) {
    Fixture f;
    f.source.pitch = GetParam().pitch;
    if (asOneShot) oneShot(f); else play(f);
    const int frames = static_cast<int>(std::lround(GetParam().heardFor / dt));
    // Checks both sides of the end. At pitch 4 the clip lasts 0.25 s, or 5 frames: still playing
    // after 4 steps, finished after the fifth.
    f.world.step(frames - 1, dt);
    EXPECT_TRUE(f.source.isPlaying()) << "one frame before the end, one-shot " << asOneShot;
    f.world.step(1, dt);
    EXPECT_FALSE(f.source.isPlaying()) << "at the end, one-shot " << asOneShot;
  }
}

INSTANTIATE_TEST_SUITE_P(Audio, PitchLength,
                         ::testing::Values(PitchCase{1, 1.0}, PitchCase{2, 0.5}, PitchCase{0.5, 2.0}, PitchCase{4, 0.25}));

TEST(AudioSource, EnablingAPlayOnEnableSourceStartsItsSound) {
  eng::TestWorld world;
  // Created inactive so that the clip and playOnEnable are set before the first enable, which is
  // what triggers the sound.
  auto& o = world.scene().createInactive("Walker");
  auto& s = o.addComponent<eng::AudioSource>();
  s.clip = eng::AssetRef<eng::AudioClip>(audiotest::sine("half second", 0.5, 1000));
  s.playOnEnable = true;
  EXPECT_FALSE(s.isPlaying());
  o.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  world.step(3, 0.1);
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  s.setEnabled(true);
  EXPECT_TRUE(s.isPlaying());
  // Three steps of 0.1 s had brought the 0.5 s clip to 0.3 s; enabling again starts from 0 instead
  // of resuming there.
  EXPECT_NEAR(s.time(), 0.0f, 1e-6f);
}

TEST(AudioSource, PlayingADisabledSourceIsReportedOnce) {
  eng::TestWorld world;
  auto& s = world.scene().create("Muted").addComponent<eng::AudioSource>();
  s.clip = eng::AssetRef<eng::AudioClip>(audiotest::sine("tick", 0.1, 1000));
  s.setEnabled(false);
  s.play();
  s.play();
  // Two refused plays leave one log entry, found by the quoted object name.
  EXPECT_EQ(world.log().count("'Muted'"), 1);
}

// No AudioSystem is added here, so the source has to advance its own sounds: a 0.3 s clip is alive
// after two steps and over after the third.
TEST(AudioSource, KeepsTimeWithoutAnAudioSystem) {
  eng::TestWorld world;
  auto& s = world.scene().create("Lone").addComponent<eng::AudioSource>();
  s.playOneShot(eng::AssetRef<eng::AudioClip>(audiotest::sine("short", 0.3, 1000)));
  world.step(2, 0.1);
  EXPECT_TRUE(s.isPlaying());
  world.step(1, 0.1);
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
