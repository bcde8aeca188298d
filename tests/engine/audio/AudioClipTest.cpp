// Clips by name: registered clips, WAV files in the audio folder (which win over synthesised
// sounds), and names nothing provides, which are reported once and play nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavReader.h"
#include "engine/testkit/TestWorld.h"

namespace {

// A WAV file image; `tag` 1 is integer PCM, 3 float.
std::vector<std::uint8_t> wav(int tag, int channels, int rate, int bits, const std::vector<std::uint8_t>& data,
                              bool withData = true) {
  std::vector<std::uint8_t> out;
  // Appends the low `bytes` bytes of `v`, lowest first, as WAV files store numbers: put(8000, 4)
  // gives 40 1F 00 00.
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  // Copies exactly four characters and no terminator, so a shorter tag needs its padding space, as
  // in "fmt ".
  auto tagText = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tagText("RIFF");
  put(0, 4);  // patched below
  tagText("WAVE");
  tagText("LIST");  // a chunk readers must skip
  put(2, 4);
  put(0, 2);
  tagText("fmt ");
  // The fmt chunk has 16 bytes, which are the six fields that follow.
  put(16, 4);
  put(static_cast<std::uint32_t>(tag), 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  // Bytes per second: 8000 Hz in 16-bit stereo is 32000.
  put(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  // Bytes per frame, all channels together: 4 for 16-bit stereo.
  put(static_cast<std::uint32_t>(channels * bits / 8), 2);
  put(static_cast<std::uint32_t>(bits), 2);
  if (withData) {
    tagText("data");
    // The size is that of the bytes given, so a stray last byte is counted too and reaches the
    // reader.
    put(static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
  }
  // The RIFF size leaves out its own tag and size field, 8 bytes in all. A file without a data
  // chunk has 46 bytes here, so 38 is stored.
  const auto size = static_cast<std::uint32_t>(out.size() - 8);
  std::memcpy(out.data() + 4, &size, 4);
  return out;
}

// Copies the floats' memory as it is, 4 bytes for each value, to serve as data for format tag 3.
std::vector<std::uint8_t> floatBytes(std::initializer_list<float> values) {
  std::vector<std::uint8_t> out(values.size() * 4);
  std::memcpy(out.data(), values.begin(), out.size());
  return out;
}

struct WavCase {
  const char* name;
  std::vector<std::uint8_t> file;
  int channels;
  std::size_t frames;
  float firstSample;  // as a fraction of full scale
};

// GoogleTest finds this overload and prints the case's name instead of its raw bytes.
void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

class WavFormats : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavFormats, ReadsSamplesOfEverySupportedFormat) {
  const WavCase& c = GetParam();
  std::string error;
  auto clip = eng::WavReader::read(c.file, "w", &error);
  ASSERT_NE(clip, nullptr) << c.name << ": " << error;
  EXPECT_EQ(clip->channels(), c.channels) << c.name;
  EXPECT_EQ(clip->frames(), c.frames) << c.name;
  EXPECT_EQ(clip->sampleRate(), 8000) << c.name;
  // Samples come out as 16-bit values whatever the file holds, so dividing by 32767 gives the
  // fraction of full scale. The 8-bit case is unsigned around 128: 255 gives 127 / 128, about
  // 0.99. In the stereo case the bytes 00 C0 are -16384, or -0.5.
  EXPECT_NEAR(clip->samples()[0] / 32767.0f, c.firstSample, 0.01f) << c.name;
  EXPECT_NEAR(clip->length(), static_cast<float>(c.frames) / 8000, 1e-6f) << c.name;
}

// A frame holds one sample per channel, so the 8 stereo bytes make 2 frames. Tests are named by
// index because GoogleTest does not accept the spaces and hyphens of the case names.
INSTANTIATE_TEST_SUITE_P(
    Audio, WavFormats,
    ::testing::Values(WavCase{"8-bit mono", wav(1, 1, 8000, 8, {255, 128, 0}), 1, 3, 0.99f},
                      WavCase{"16-bit stereo", wav(1, 2, 8000, 16, {0x00, 0xC0, 0xFF, 0x3F, 0, 0, 0, 0}), 2, 2, -0.5f},
                      WavCase{"24-bit mono", wav(1, 1, 8000, 24, {0, 0, 0x40, 0, 0, 0}), 1, 2, 0.5f},
                      WavCase{"float mono", wav(3, 1, 8000, 32, floatBytes({-0.25f, 2.0f})), 1, 2, -0.25f},
                      WavCase{"odd trailing byte ignored", wav(1, 1, 8000, 16, {0, 0x20, 0, 0, 7}), 1, 2, 0.25f}),
    [](const ::testing::TestParamInfo<WavCase>& info) { return "case" + std::to_string(info.index); });

TEST(WavReader, RefusesWhatItCannotPlay) {
  // The first case is 12 bytes long, enough for a RIFF header, so it must be refused for its tag
  // and not its length. The last one has the right tag and nothing after it.
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"not a WAV file", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}},
      {"compressed encoding", wav(2, 1, 8000, 4, {0, 0})},
      {"three channels", wav(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0})},
      {"no data chunk", wav(1, 1, 8000, 16, {}, false)},
      {"truncated header", {'R', 'I', 'F', 'F'}},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(eng::WavReader::read(c.file, "w", &error), nullptr) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(AudioClip, AMissingNameIsReportedOnceAndPlaysNothing) {
  eng::TestWorld world;
  EXPECT_EQ(eng::AudioClip::findAsset("no_such_sound_anywhere"), nullptr);
  EXPECT_EQ(eng::AudioClip::findAsset("no_such_sound_anywhere"), nullptr);
  auto& s = world.scene().create("Speaker").addComponent<eng::AudioSource>();
  s.clip = "no_such_sound_anywhere";
  s.play();
  s.playOneShot("no_such_sound_anywhere");
  EXPECT_FALSE(s.isPlaying());
  // The name was asked for four times, twice directly and twice through the source, but is
  // reported once.
  EXPECT_EQ(world.log().count("no_such_sound_anywhere"), 1);
}

TEST(AudioClip, FindsRegisteredSynthesisedAndFileClipsByName) {
  auto made = audiotest::sine("made_in_code", 0.25);
  eng::AudioClip::addAsset(made);
  // Compares the shared pointers, so the lookup must return the very clip that was registered and
  // not a copy.
  EXPECT_EQ(eng::AudioClip::findAsset("made_in_code"), made);

  auto synthesised = eng::AudioClip::findAsset("pistol_shot");
  ASSERT_NE(synthesised, nullptr);
  EXPECT_EQ(eng::AudioClip::findAsset("pistol_shot"), synthesised) << "looked up once, then shared";

  // A recorded file replaces the synthesised sound of the same name.
  const auto folder = std::filesystem::temp_directory_path() / "zedline_audio_clip_test";
  std::filesystem::create_directories(folder);
  // 1600 bytes are 800 samples of 16 bits, which last 0.1 s at 8000 Hz.
  const auto bytes = wav(1, 1, 8000, 16, std::vector<std::uint8_t>(1600, 0));
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the lookup reads it.
  std::ofstream(folder / "wave_end.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 static_cast<std::streamsize>(bytes.size()));
  // The folder setting is shared by the whole program, so the old one is kept and put back for
  // later tests.
  const auto before = eng::AudioClip::folder();
  eng::AudioClip::setFolder(folder);
  auto fromFile = eng::AudioClip::findAsset("wave_end");
  eng::AudioClip::setFolder(before);
  // Cleaned up before the assertion, which would otherwise leave the folder behind when it fails.
  std::filesystem::remove_all(folder);
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->sampleRate(), 8000);
  EXPECT_NEAR(fromFile->length(), 0.1f, 1e-6f);
}

}  // namespace
