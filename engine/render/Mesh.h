#pragma once
// Triangle meshes in local space with a lazily made GPU copy. Procedural shapes live in a cache
// by name, so scene files say "mesh": "box".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Types.h"

namespace eng {

struct Vertex {
  Vec3 position{0};
  /// Unit normal.
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
};

/// A range of the index list drawn with one material.
struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, std::string name = {});
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;
  std::vector<Vertex> vertices;
  /// Triangles wound so that (b - a) x (c - a) points out of the surface (clockwise as seen from
  /// outside in this left-handed world; the renderer culls the other side).
  std::vector<std::uint32_t> indices;
  /// Material ranges; empty means one range over all indices.
  std::vector<SubMesh> subMeshes;

  /// Call after editing vertices or indices: recomputes the bounds and refreshes the GPU copy.
  void markChanged();
  /// Box around the vertices in local space.
  const Bounds& bounds() const { return bounds_; }
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  /// Range i, or the whole index list when no ranges were set.
  SubMesh subMesh(int i) const;
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

  /// A cached shape by name: "box" (or "cube"), "sphere", "capsule", "cylinder", "plane", "quad",
  /// "ramp" (or "wedge"), or one given to define(). Unknown names log one warning and give nullptr.
  static std::shared_ptr<Mesh> findAsset(std::string_view name);
  /// Adds (or replaces) a named mesh.
  static void define(std::string name, std::shared_ptr<Mesh> mesh);

  struct Gpu;
  /// Internal: the GPU copy made by the renderer.
  std::shared_ptr<Gpu>& gpu() const { return gpu_; }
  std::uint64_t version() const { return version_; }

 private:
  Bounds bounds_;
  std::uint64_t version_ = 1;
  mutable std::shared_ptr<Gpu> gpu_;
};

}  // namespace eng
