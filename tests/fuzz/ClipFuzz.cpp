// Animation clip files.
#include "FuzzSupport.h"
#include "engine/anim/ClipLibrary.h"

// Returns 0 whatever the loader makes of the bytes; only crashes or hangs count.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  eng::ClipLibrary::get().loadText(fuzz::text(data, size), "fuzz.json");
  return 0;
}
