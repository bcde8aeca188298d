/*
 * Keeps the GPU side of meshes, textures and render textures in step with their CPU objects, on
 * demand. Each lookup returns 0 or null without a live context, remakes a copy whose context
 * generation is no longer live, and otherwise reuses it. Meshes and textures are uploaded again
 * when their version differs from the one last sent, while render textures are remade when their
 * size differs. The copies are held by shared pointers whose deleter frees the GL objects, so
 * replacing a pointer is enough to let go of the old copy.
 */
#include "engine/render/gl/GpuResources.h"

#include <algorithm>
#include <cstddef>

namespace eng {

namespace {
// A copy made in a context that has gone is dropped with it, never deleted through another.
template <class G>
std::shared_ptr<G> makeGpu(void (*release)(G&)) {
  // Callers check that a context is live first: with generation 0 the copy would count as dead at
  // once and be remade on each use.
  auto* g = new G();
  g->generation = gl::generation();
  return std::shared_ptr<G>(g, [release](G* p) {
    // The generation is tested when the last owner lets go, not when the copy is made, because the
    // context may have been replaced in between.
    if (gl::alive(p->generation)) release(*p);
    delete p;
  });
}

void releaseMesh(Mesh::Gpu& g) {
  glDeleteVertexArrays(1, &g.vao);
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ibo);
}

void releaseTexture(Texture::Gpu& g) { glDeleteTextures(1, &g.id); }

void releaseTarget(RenderTexture::Gpu& g) {
  glDeleteFramebuffers(1, &g.fbo);
  glDeleteTextures(1, &g.color);
  glDeleteRenderbuffers(1, &g.depth);
}

// The number of levels down to 1x1, found from the highest set bit of either side, which `w | h`
// keeps. For 256x64 the value is 320, which becomes 0 after 9 shifts, so there are 9 levels (256,
// 128, ... 1).
int mipLevels(int w, int h) {
  int levels = 1;
  while ((w | h) >> levels) ++levels;
  return levels;
}
}  // namespace

namespace gl {

// Leaves the returned vertex array bound. An empty mesh returns 0 before anything is bound, so the
// earlier binding stays.
GLuint meshArray(const Mesh& mesh) {
  if (!generation() || mesh.vertices.empty() || mesh.indices.empty()) return 0;
  auto& gpu = mesh.gpu();
  if (!gpu || !alive(gpu->generation)) {
    gpu = makeGpu<Mesh::Gpu>(releaseMesh);
    glGenVertexArrays(1, &gpu->vao);
    glGenBuffers(1, &gpu->vbo);
    glGenBuffers(1, &gpu->ibo);
    // The vertex array has to be bound before the index buffer and the attributes, as it records
    // both. Each attribute pointer also captures the buffer bound to GL_ARRAY_BUFFER at that
    // moment.
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  } else {
    glBindVertexArray(gpu->vao);
  }
  // A new copy starts at version 0, so its first upload relies on mesh.version() being something
  // else.
  if (gpu->version != mesh.version()) {
    // The array buffer binding is not part of the vertex array and must be set again; the index
    // buffer came with the vertex array. The buffer names stay the same, so the recorded
    // attributes remain valid.
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu->version = mesh.version();
  }
  return gpu->vao;
}

// Leaves the texture bound to the active texture unit, on both the new and the reused path.
GLuint textureName(const Texture& tex, int skipLevels) {
  if (!generation()) return 0;
  auto& gpu = tex.gpu();
  if (!gpu || !alive(gpu->generation)) {
    gpu = makeGpu<Texture::Gpu>(releaseTexture);
    glGenTextures(1, &gpu->id);
    gpu->levels = mipLevels(tex.width(), tex.height());
    glBindTexture(GL_TEXTURE_2D, gpu->id);
    const GLint wrap = tex.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, tex.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, tex.smooth ? GL_LINEAR : GL_NEAREST);
    // No clamped level equals -1, so the base level is set on the first pass below.
    gpu->baseLevel = -1;
  } else {
    glBindTexture(GL_TEXTURE_2D, gpu->id);
  }
  if (gpu->version != tex.version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, tex.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    gpu->version = tex.version();
  }
  // Skipping top mip levels lowers texture detail without re-uploading anything.
  const int base = std::clamp(skipLevels, 0, gpu->levels - 1);
  // The base level belongs to the texture, not to one draw, so the latest caller's choice holds.
  // With 9 levels, skipping 2 makes a 256x256 texture start at 64x64, and skipping 20 is clamped
  // to 8, the 1x1 level.
  if (gpu->baseLevel != base) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
    gpu->baseLevel = base;
  }
  return gpu->id;
}

// The pointer belongs to the render texture's shared copy, so don't keep it: a later call after a
// resize or a new context replaces that copy. The replacement starts with `drawn` false and
// without the old picture.
RenderTexture::Gpu* renderTarget(const RenderTexture& rt) {
  if (!generation()) return nullptr;
  auto& gpu = rt.gpu();
  if (gpu && alive(gpu->generation) && gpu->width == rt.width() && gpu->height == rt.height()) return gpu.get();
  gpu = makeGpu<RenderTexture::Gpu>(releaseTarget);
  gpu->width = rt.width();
  gpu->height = rt.height();
  glGenTextures(1, &gpu->color);
  glBindTexture(GL_TEXTURE_2D, gpu->color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu->width, gpu->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &gpu->depth);
  glBindRenderbuffer(GL_RENDERBUFFER, gpu->depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, gpu->width, gpu->height);
  // This can run in the middle of drawing into another framebuffer, so the binding is noted here
  // and put back after the clear.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &gpu->fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu->fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu->color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu->depth);
  // A new image starts cleared, so a UI showing it before the first draw shows black, not noise.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return gpu.get();
}

}  // namespace gl

// Skipping 0 levels also brings back full detail if an earlier textureName() call had lowered it.
unsigned Texture::textureId() const { return gl::textureName(*this, 0); }

// Makes the target if needed, so the name can be used before anything has been drawn.
unsigned RenderTexture::textureId() const {
  auto* g = gl::renderTarget(*this);
  return g ? g->color : 0;
}

bool RenderTexture::readPixels(std::vector<std::uint8_t>& rgba) const {
  auto* g = gl::renderTarget(*this);
  // A resize or a new context gives a fresh target with `drawn` false, so this fails until it is
  // drawn again. `rgba` is left as it was.
  if (!g || !g->drawn) return false;
  // Widened before multiplying so large sizes don't overflow int; 64x32 needs 8192 bytes. OpenGL
  // returns the bottom row first.
  rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return true;
}

}  // namespace eng
