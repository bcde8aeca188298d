#pragma once
// Clips of exact length for the audio tests.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

/// A mono sine of `seconds` at `rate` frames per second, amplitude 0.5.
inline std::shared_ptr<eng::AudioClip> sine(const std::string& name, double seconds, int rate = 22050) {
  std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * rate)));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * static_cast<float>(std::sin(i * 2 * 3.14159265 * 440 / rate));
  return eng::AudioClip::fromFloats(name, 1, rate, s);
}

}  // namespace audiotest
