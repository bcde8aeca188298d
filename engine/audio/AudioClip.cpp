/*
 * Builds clips from 16-bit samples, floats or WAV files and keeps named ones in a library shared
 * by the whole process. A lookup tries the library first, then a WAV file in the clip folder, then
 * the synthesiser. Whatever it finds is stored, so later lookups of that name share the same clip.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/data/ProjectSettings.h"

namespace eng {

namespace {

struct Library {
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  std::filesystem::path folder;
  // Tells a folder set on purpose, even an empty path, from one never set.
  bool folderSet = false;
};

Library& library() {
  static Library l;
  return l;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), sampleRate_(std::max(1, sampleRate)),
      samples_(std::move(samples)) {
  // Drops an incomplete last frame: 5 stereo samples become 4. channels_ is already clamped to 1
  // or 2, so the remainder is well defined.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

float AudioClip::peak() const {
  int top = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
  for (std::int16_t s : samples_) top = std::max(top, std::abs(static_cast<int>(s)));
  return top / 32767.0f;
}

std::shared_ptr<AudioClip> AudioClip::fromFloats(std::string name, int channels, int sampleRate,
                                                 const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
    // Clamping comes before scaling so the result fits 16 bits: 0.5 gives 16384, and both 1.0 and
    // 3.0 give 32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  });
  return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::findAsset(std::string_view name) {
  Library& lib = library();
  if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
  if (name.empty()) return nullptr;

  // A recorded file wins over a synthesised sound of the same name.
  std::shared_ptr<AudioClip> clip;
  const std::filesystem::path file = folder() / (std::string(name) + ".wav");
  std::error_code ec;
  // The error_code overload returns false on a file system error instead of throwing.
  if (std::filesystem::is_regular_file(file, ec)) {
    std::string error;
    clip = loadWav(file, &error);
    if (!clip) log::errorf("Audio clip '{}': cannot read {}: {}", name, file.string(), error);
  }
  // Also reached when a file exists but cannot be read, so a synthesised sound can still stand in
  // after the error is logged.
  if (!clip) clip = ClipSynth::make(name);
  if (!clip) {
    log::warnOnce(fmt::format("Audio clip '{}' not found (no {} and no synthesised sound of that name); it plays silence",
                              name, file.string()));
    // A miss is not stored, so a later call searches again and can find a file added meanwhile.
    return nullptr;
  }
  lib.clips.emplace(std::string(name), clip);
  return clip;
}

void AudioClip::addAsset(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  // Replaces any clip already stored under the name; code holding the old one keeps it alive
  // through its shared pointer.
  library().clips.insert_or_assign(clip->name(), std::move(clip));
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open the file";
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The clip is named after the file without folder or extension, while findAsset() stores it
  // under the full name it was asked for.
  return WavReader::read(bytes, file.stem().string(), error);
}

void AudioClip::setFolder(std::filesystem::path folder) {
  library().folder = std::move(folder);
  library().folderSet = true;
}

std::filesystem::path AudioClip::folder() {
  const Library& lib = library();
  return lib.folderSet ? lib.folder : contentDir() / "audio";
}

}  // namespace eng
