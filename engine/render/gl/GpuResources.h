#pragma once
// Internal: GPU copies of meshes, textures and render textures, made or refreshed on use.
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Gl.h"

namespace eng {

struct Mesh::Gpu {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::uint64_t version = 0;
  std::uint64_t generation = 0;
};

struct Texture::Gpu {
  GLuint id = 0;
  int levels = 1;
  int baseLevel = 0;
  std::uint64_t version = 0;
  std::uint64_t generation = 0;
};

struct RenderTexture::Gpu {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  bool drawn = false;
  std::uint64_t generation = 0;
};

namespace gl {

/// The mesh's vertex array, uploaded when missing or changed; 0 without a context or vertices.
GLuint meshArray(const Mesh& mesh);
/// The texture's GPU name with `skipLevels` top mip levels left out (the texture limit).
GLuint textureName(const Texture& texture, int skipLevels);
/// The render texture's framebuffer, made or resized on use.
RenderTexture::Gpu* renderTarget(const RenderTexture& target);

}  // namespace gl
}  // namespace eng
