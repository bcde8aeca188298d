#pragma once
// The loudest sample of the latest frame the loopback output rendered, per ear.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace testsupport {

/// Loudest sample of the latest frame on one channel (0 left, 1 right) or both (-1).
inline float loopbackPeak(const eng::AudioSystem& audio, int channel = -1) {
  const auto& s = audio.renderedSamples();
  float top = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (channel < 0 || static_cast<int>(i % 2) == channel) top = std::max(top, std::fabs(s[i]));
  return top;
}

}  // namespace testsupport
