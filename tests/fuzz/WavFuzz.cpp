// WAV sound files.
#include <string>

#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"

// Passes the bytes through a scratch .wav file to the loader; its result is ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  std::string error;
  eng::AudioClip::loadWav(fuzz::scratchFile(data, size, ".wav"), &error);
  return 0;
}
