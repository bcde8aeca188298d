// What reaches the ears, checked on OpenAL's loopback rendering: played clips make sound,
// silenced ones make exact silence, positional sounds pan and fade with distance, and a sound
// played at a point outlives the object that asked for it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AudioTestClips.h"
#include "tests/support/LoopbackPeak.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "engine/runtime/Behaviour.h"
#include "engine/testkit/TestWorld.h"

namespace {

// Frame time in seconds; the half-second tone lasts 25 such frames.
constexpr double kDt = 0.02;

// Members are initialised in the order they are declared, so `world` has to stay first: the audio
// system and the listener object are made from it.
struct Loopback : ::testing::Test {
  eng::TestWorld world;
  eng::AudioSystem& audio = world.engine().addSystem<eng::AudioSystem>(eng::AudioOutputKind::Loopback);
  eng::SceneObject& ears = world.scene().create("Main Camera");
  std::shared_ptr<eng::AudioClip> tone = audiotest::sine("loopback tone", 0.5);

  void SetUp() override {
    // Without an output there are no samples to measure, so the test stops here instead of failing
    // later on silence.
    ASSERT_TRUE(audio.hasOutput()) << audio.outputName();
    ears.addComponent<eng::AudioListener>();
  }

  // The source is flat by default: distance and direction have no effect until a test raises
  // spatialBlend.
  eng::AudioSource& speaker(eng::Vec3 at = eng::Vec3(0)) {
    auto& o = world.scene().create("Speaker");
    o.transform().setPosition(at);
    auto& s = o.addComponent<eng::AudioSource>();
    // Refers to the clip object directly, so no lookup by name is involved.
    s.clip = eng::AssetRef<eng::AudioClip>(tone);
    return s;
  }

  // The default of -1 picks no single channel. The tests pass 0 for the left and 1 for the right.
  float peak(int channel = -1) const { return testsupport::loopbackPeak(audio, channel); }
};

TEST_F(Loopback, APlayedClipIsHeardFromTheNextFrame) {
  auto& s = speaker();
  world.step(2, kDt);
  // The source exists but has not been played, so the output must be exactly zero and not merely
  // quiet.
  EXPECT_EQ(peak(), 0.0f);
  s.play();
  world.step(1, kDt);  // the frame that starts the voice renders what came before it
  world.step(1, kDt);
  EXPECT_FALSE(audio.renderedSamples().empty());
  EXPECT_GT(peak(), 0.05f);
}

struct SilenceCase {
  const char* name;
  // Runs before play(), so the setting is in force from the first sample.
  std::function<void(eng::AudioSource&, eng::AudioSystem&)> set;
  bool heard;
};

void PrintTo(const SilenceCase& c, std::ostream* os) { *os << c.name; }

// Loopback is a plain fixture, so the parameter comes in through a second base class.
class Silencing : public Loopback, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(Silencing, OnlyAnAudibleSourceMakesSamples) {
  auto& s = speaker();
  GetParam().set(s, audio);
  s.play();
  // The first frame renders what came before the voice started, so more are needed before a heard
  // sound can show.
  world.step(3, kDt);
  if (GetParam().heard) {
    EXPECT_GT(peak(), 0.05f) << GetParam().name;
  } else {
    EXPECT_EQ(peak(), 0.0f) << GetParam().name;
  }
  EXPECT_TRUE(s.isPlaying()) << "silenced sounds keep running: " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Audio, Silencing,
    ::testing::Values(
        SilenceCase{"plain", [](eng::AudioSource&, eng::AudioSystem&) {}, true},
        SilenceCase{"muted", [](eng::AudioSource& s, eng::AudioSystem&) { s.mute = true; }, false},
        SilenceCase{"volume 0", [](eng::AudioSource& s, eng::AudioSystem&) { s.volume = 0; }, false},
        SilenceCase{"effects group at 0",
                    [](eng::AudioSource&, eng::AudioSystem& a) { a.setGroupVolume(eng::AudioGroup::Effects, 0); }, false},
        SilenceCase{"music group at 0 leaves effects",
                    [](eng::AudioSource&, eng::AudioSystem& a) { a.setGroupVolume(eng::AudioGroup::Music, 0); }, true},
        SilenceCase{"master at 0", [](eng::AudioSource&, eng::AudioSystem& a) { a.setMasterVolume(0); }, false},
        SilenceCase{"positional beyond its maximum distance",
                    [](eng::AudioSource& s, eng::AudioSystem&) {
                      // At distance 12 with a maximum of 10 the source must be wholly silent. The
                      // flat case below uses the same numbers without spatialBlend and must be
                      // heard.
                      s.spatialBlend = 1;
                      s.maxDistance = 10;
                      s.transform().setPosition({0, 0, 12});
                    },
                    false},
        SilenceCase{"flat source far away",
                    [](eng::AudioSource& s, eng::AudioSystem&) {
                      s.maxDistance = 10;
                      s.transform().setPosition({0, 0, 12});
                    },
                    true}),
    [](const ::testing::TestParamInfo<SilenceCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(Loopback, MutingAPlayingSourceSilencesTheNextFrames) {
  auto& s = speaker();
  s.play();
  world.step(3, kDt);
  // Shows that the tone was sounding, so that the silence below can be put down to the mute.
  ASSERT_GT(peak(), 0.05f);
  s.mute = true;
  world.step(1, kDt);  // this frame still renders the unmuted past
  world.step(2, kDt);
  EXPECT_EQ(peak(), 0.0f);
}

TEST_F(Loopback, PositionalSoundComesFromItsSideAndFadesWithDistance) {
  ears.transform().setPosition({0, 0, 0});
  auto& right = speaker({3, 0, 0});
  right.spatialBlend = 1;
  right.minDistance = 1;
  right.maxDistance = 50;
  right.loop = true;
  right.play();
  world.step(4, kDt);
  // The source is at positive x, the listener's right, so channel 1 must be clearly the louder
  // one.
  EXPECT_GT(peak(1), peak(0) * 1.5f);
  // Kept for comparison with the same source ten times as far away.
  const float near = peak();

  right.transform().setPosition({30, 0, 0});
  world.step(4, kDt);
  EXPECT_LT(peak(), near * 0.5f);
  // 30 is still inside the maximum distance of 50, so the sound fades but must not vanish.
  EXPECT_GT(audio.gainAtListener(right), 0.0f);

  ears.transform().setRotation(eng::mathx::euler(0, 180, 0));  // turn round: the sound is now on the left
  world.step(4, kDt);
  EXPECT_GT(peak(0), peak(1) * 1.5f);
}

// Plays its sound at its own position on its first frame and destroys its object at once, as a
// picked-up key does.
struct Key : eng::Behaviour {
  std::shared_ptr<eng::AudioClip> sound;
  void onFirstFrame() override {
    // The position is read and the sound handed over before the object is destroyed. The voice
    // belongs to no source on this object, so it can go on alone.
    eng::AudioSource::playClipAtPoint(eng::AssetRef<eng::AudioClip>(sound), transform().position());
    scene().destroy(object());
  }
};

TEST_F(Loopback, ASoundPlayedAtAPointOutlivesItsCaller) {
  auto& key = world.scene().create("Key");
  key.transform().setPosition({0.5f, 0, 0});
  // Set before the first step, because the sound is played in the component's first frame.
  key.addComponent<Key>().sound = tone;
  world.step(1, kDt);
  EXPECT_EQ(world.scene().find("Key"), nullptr);
  // The key is gone after one frame, yet its voice is still counted.
  EXPECT_EQ(audio.pointVoiceCount(), 1);
  world.step(2, kDt);
  EXPECT_GT(peak(), 0.05f);

  // Another half second takes the tone past its end, and finished voices must drop out of the
  // count.
  world.run(0.5, kDt);
  EXPECT_EQ(audio.pointVoiceCount(), 0);
  // A frame renders the time before it, so one more is needed to be sure the tail of the tone is
  // not measured.
  world.step(1, kDt);
  EXPECT_EQ(peak(), 0.0f);
}

TEST(AudioSystemSilent, KeepsVoicesWithoutOutputAndRendersNothing) {
  eng::TestWorld world;
  auto& audio = world.engine().addSystem<eng::AudioSystem>(eng::AudioOutputKind::Silent);
  EXPECT_FALSE(audio.hasOutput());
  EXPECT_EQ(audio.outputName(), "silent");
  EXPECT_TRUE(world.log().contains("Audio output: silent"));
  audio.playAtPoint(audiotest::sine("point", 0.2, 1000), {1, 2, 3});
  // The tone lasts 0.2 s. After one step of 0.1 s it is half way and still counted, and after the
  // second it is over: voices age with the world's frames even when nothing is rendered.
  world.step(1, 0.1);
  EXPECT_EQ(audio.pointVoiceCount(), 1);
  EXPECT_TRUE(audio.renderedSamples().empty());
  world.step(1, 0.1);
  EXPECT_EQ(audio.pointVoiceCount(), 0);
}

}  // namespace
