#pragma once
// Parses RIFF/WAVE data: integer PCM of 8, 16, 24 or 32 bits, or 32-bit float; mono or stereo.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace eng {

class AudioClip;

class WavReader {
 public:
  /// The clip held in `bytes`, named `name`; nullptr and a reason in `error` when unreadable.
  static std::shared_ptr<AudioClip> read(std::span<const std::uint8_t> bytes, std::string name, std::string* error);
};

}  // namespace eng
