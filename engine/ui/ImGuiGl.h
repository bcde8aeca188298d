#pragma once
// Sends Dear ImGui draw data to OpenGL 3.3 core or OpenGL ES 3.0 (one shader source, the version
// line chosen at run time). Private to the UI module. GL objects are left to the context's end:
// the window may be gone when the UI shuts down.
#include <cstdint>

struct ImDrawData;

namespace eng {

class ImGuiGl {
 public:
  /// Compiles the shader and makes the buffers (needs a current context); false on failure.
  bool init();
  bool ready() const { return program_ != 0; }
  /// True when draws may start at a vertex offset (desktop GL).
  bool baseVertex() const { return !es_; }
  /// Uploads RGBA pixels as the atlas texture; returns its GL name.
  std::uintptr_t uploadAtlas(const unsigned char* rgba, int width, int height);
  /// Draws the lists over the current framebuffer, keeping the GL state it found.
  void render(const ImDrawData* data);

 private:
  bool es_ = false;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0, atlas_ = 0;
  int locProj_ = -1, locTex_ = -1;
};

}  // namespace eng
