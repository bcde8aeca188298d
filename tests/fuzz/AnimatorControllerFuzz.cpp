// Animation controllers (layers, states, transitions, blend trees, state behaviours).
#include <string>

#include "FuzzSupport.h"
#include "engine/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  std::string error;
  eng::AnimatorController::parse(fuzz::text(data, size), "fuzz.json", error);
  return 0;
}
