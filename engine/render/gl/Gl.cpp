#include "engine/render/gl/Gl.h"

namespace eng::gl {

namespace {
std::uint64_t gLive = 0;
std::uint64_t gNext = 0;
bool gGles = false;
}  // namespace

std::uint64_t generation() { return gLive; }
bool alive(std::uint64_t gen) { return gen != 0 && gen == gLive; }
bool gles() { return gGles; }

const char* shaderHeader() {
  // One source for desktop and phones: only what OpenGL ES 3.0 also offers is used.
  return gGles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
               : "#version 330 core\n";
}

void contextCreated(bool isGles) {
  gLive = ++gNext;
  gGles = isGles;
}

void contextDestroyed() { gLive = 0; }

}  // namespace eng::gl
