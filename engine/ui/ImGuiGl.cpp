/*
 * Draws Dear ImGui's output with its own shader, vertex array and buffers. init() must succeed
 * first, since render() does nothing without a program; it also records whether the context is
 * OpenGL ES, which decides the shader header and the draw call. uploadAtlas() makes the texture
 * whose name draw commands can carry back as their texture id. render() saves the GL state,
 * streams each draw list into the shared buffers and issues one clipped draw per command.
 */
#include "engine/ui/ImGuiGl.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Neither shader source has a version line, because init() puts one in front for the context it
// finds. The locations 0 to 2 must match the attribute pointers set in render().
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 Position;
layout(location = 1) in vec2 UV;
layout(location = 2) in vec4 Color;
uniform mat4 ProjMtx;
out vec2 Frag_UV;
out vec4 Frag_Color;
void main() {
  Frag_UV = UV;
  Frag_Color = Color;
  gl_Position = ProjMtx * vec4(Position.xy, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
uniform sampler2D Texture;
in vec2 Frag_UV;
in vec4 Frag_Color;
out vec4 Out_Color;
void main() { Out_Color = Frag_Color * texture(Texture, Frag_UV.st); }
)";

// Returns 0 after logging the compiler's message, with the failed shader already deleted;
// otherwise the caller owns the shader.
GLuint compile(GLenum kind, const std::string& src) {
  GLuint s = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetShaderInfoLog(s, sizeof info, nullptr, info);
    log::errorf("UI shader does not compile: {}", info);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

/// GL state the UI pass changes, restored afterwards.
struct SavedState {
  GLint program, texture, activeTexture, vao, arrayBuffer, viewport[4], scissor[4];
  GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha, blendEqRgb, blendEqAlpha;
  GLboolean blend, cull, depth, stencil, scissorTest;

  SavedState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    // The texture binding belongs to the active unit. render() draws through unit 0, so the
    // caller's unit is recorded first and unit 0 selected before its binding is read.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
    blend = glIsEnabled(GL_BLEND);
    cull = glIsEnabled(GL_CULL_FACE);
    depth = glIsEnabled(GL_DEPTH_TEST);
    stencil = glIsEnabled(GL_STENCIL_TEST);
    scissorTest = glIsEnabled(GL_SCISSOR_TEST);
  }
  ~SavedState() {
    glUseProgram(program);
    // Unit 0 is still active here, so its texture goes back before the caller's unit is selected.
    // The other order would bind the texture to the wrong unit.
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(activeTexture);
    // The index buffer binding is part of the vertex array, so it returns with this call and needs
    // no field of its own.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
    glBlendEquationSeparate(blendEqRgb, blendEqAlpha);
    glBlendFuncSeparate(blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha);
    auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    set(GL_BLEND, blend);
    set(GL_CULL_FACE, cull);
    set(GL_DEPTH_TEST, depth);
    set(GL_STENCIL_TEST, stencil);
    set(GL_SCISSOR_TEST, scissorTest);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
  }
};

}  // namespace

bool ImGuiGl::init() {
  if (program_) return true;
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) return false;
  // OpenGL ES contexts carry this text in their version string, desktop ones do not.
  es_ = std::strstr(version, "OpenGL ES") != nullptr;
  const std::string header = es_ ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
  const GLuint vs = compile(GL_VERTEX_SHADER, header + kVertex);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, header + kFragment);
  if (!vs || !fs) return false;
  const GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // A shader attached to a program is only marked for deletion and goes when the program does, so
  // the linked program keeps working.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    log::error("UI shader does not link");
    glDeleteProgram(prog);
    return false;
  }
  // Set only once linking has succeeded, so ready() stays false after a failure and a later init()
  // tries again.
  program_ = prog;
  locProj_ = glGetUniformLocation(prog, "ProjMtx");
  locTex_ = glGetUniformLocation(prog, "Texture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  return true;
}

std::uintptr_t ImGuiGl::uploadAtlas(const unsigned char* rgba, int width, int height) {
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  // A second upload refills the same texture, so ids handed out earlier stay valid.
  if (!atlas_) glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // The default minifying filter expects mipmaps, and none are uploaded; without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  return atlas_;
}

void ImGuiGl::render(const ImDrawData* data) {
  if (!program_ || !data) return;
  // Display units become framebuffer pixels: 800 x 600 at scale 2 is 1600 x 1200. An empty
  // framebuffer returns before any GL state is touched.
  const int fbW = static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x);
  const int fbH = static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y);
  if (fbW <= 0 || fbH <= 0) return;
  // Its destructor puts the state back when render() returns, so it must be created before the
  // first change below.
  SavedState saved;

  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over 0.5 leaves
  // 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, fbW, fbH);

  const float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
  const float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
  // Column-major orthographic projection that flips y: the display's top edge t maps to +1 and its
  // bottom edge b to -1.
  const float proj[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0,
                          (r + l) / (l - r), (t + b) / (b - t), 0, 1};
  glUseProgram(program_);
  glUniform1i(locTex_, 0);
  glUniformMatrix4fv(locProj_, 1, GL_FALSE, proj);
  // Bound before the index buffer and the attribute setup, because both are recorded in the bound
  // vertex array.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  // Normalised, so colour bytes 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));

  const ImVec2 clipOff = data->DisplayPos, clipScale = data->FramebufferScale;
  const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    // Each list replaces the buffers' contents, as its indices count from its own vertices. The
    // attribute pointers stay valid because the buffer name does not change.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * stride, list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      // Commands that carry a callback are passed over without calling it.
      if (cmd.UserCallback) continue;
      const float x0 = (cmd.ClipRect.x - clipOff.x) * clipScale.x, y0 = (cmd.ClipRect.y - clipOff.y) * clipScale.y;
      const float x1 = (cmd.ClipRect.z - clipOff.x) * clipScale.x, y1 = (cmd.ClipRect.w - clipOff.y) * clipScale.y;
      // An empty clip rectangle shows nothing, and glScissor rejects negative sizes.
      if (x1 <= x0 || y1 <= y0) continue;
      // The clip rectangle counts y down from the top, glScissor up from the bottom: with height
      // 600, a clip from 100 to 150 starts at 600 - 150 = 450 and is 50 high.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(fbH - y1), static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
      const auto* offset = reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx)));
      // OpenGL ES 3.0 has no base-vertex draw, so VtxOffset is not applied there and must be zero;
      // baseVertex() reports which case holds.
      if (es_)
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType, offset);
      else
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType, offset,
                                 static_cast<GLint>(cmd.VtxOffset));
    }
  }
  // Clears the binding inside vao_, which is still bound at this point; the next render() binds
  // ebo_ again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace eng
