#pragma once
// A sound held in memory as 16-bit PCM, mono or stereo. Scene files name clips; findAsset
// resolves a name to content/audio/<name>.wav when that file exists, else to a synthesised clip.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip {
 public:
  /// Interleaved samples; `channels` is 1 or 2, `sampleRate` in frames per second.
  AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

  /// Name scene files use for it.
  const std::string& name() const { return name_; }
  /// 1 (mono) or 2 (stereo).
  int channels() const { return channels_; }
  /// Frames per second.
  int sampleRate() const { return sampleRate_; }
  /// Frames (one sample per channel each).
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  /// Length in seconds.
  float length() const { return static_cast<float>(lengthSeconds()); }
  /// Length in seconds, exact enough to time voices.
  double lengthSeconds() const { return static_cast<double>(frames()) / sampleRate_; }
  /// Interleaved 16-bit samples.
  const std::vector<std::int16_t>& samples() const { return samples_; }
  /// Largest absolute sample, 0..1.
  float peak() const;

  /// Builds a clip from interleaved float samples in [-1, 1] (values outside are clipped).
  static std::shared_ptr<AudioClip> fromFloats(std::string name, int channels, int sampleRate,
                                               const std::vector<float>& samples);

  /// The clip of that name: a registered clip, content/audio/<name>.wav, or a synthesised one.
  /// A name nothing provides is reported once and gives nullptr (it plays nothing).
  static std::shared_ptr<AudioClip> findAsset(std::string_view name);
  /// Makes `clip` the answer of findAsset(clip->name()) (clips made in code, tests).
  static void addAsset(std::shared_ptr<AudioClip> clip);
  /// Reads a WAV file (PCM 8/16/24/32-bit or 32-bit float, mono or stereo). nullptr and a
  /// message in `error` when it cannot.
  static std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& file, std::string* error);
  /// Scene loads look their clips up (a synthesised clip takes milliseconds to make).
  static constexpr bool kLoadWithScene = true;
  /// Folder searched for <name>.wav; defaults to the content folder's audio/.
  static void setFolder(std::filesystem::path folder);
  static std::filesystem::path folder();

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<std::int16_t> samples_;
};

}  // namespace eng
