// PNG images (decoded to pixels; nothing reaches the graphics device).
#include "FuzzSupport.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  eng::Texture::loadFile(fuzz::scratchFile(data, size, ".png"));
  return 0;
}
