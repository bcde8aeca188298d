// Project settings (layers, tags, contact matrix, inputs, build list).
#include "FuzzSupport.h"
#include "engine/data/ProjectSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  eng::loadProjectSettings(fuzz::scratchFile(data, size, ".json"));
  return 0;
}
