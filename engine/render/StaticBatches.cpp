/*
 * Sorts renderer surfaces into batches by a key of ground cell, material, shadow flags and layer,
 * and copies their triangles into one world-space mesh per key. The build method makes the key and
 * finds or opens the batch, and append does the copying. Renderers that are too large go to the
 * unmerged list as raw pointers, so they must outlive its use. Each build discards the previous
 * result.
 */
#include "engine/render/StaticBatches.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace {
using Key = std::tuple<int, int, const Material*, bool, bool, int>;

void append(Mesh& into, const Mesh& from, SubMesh range, const Mat4& model) {
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
  // the model matrix itself would tilt them.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  const auto base = static_cast<std::uint32_t>(into.vertices.size());
  // Only the vertices the range uses are copied, each once.
  std::map<std::uint32_t, std::uint32_t> remap;
  for (std::uint32_t k = range.firstIndex; k < range.firstIndex + range.indexCount && k < from.indices.size(); ++k) {
    const std::uint32_t i = from.indices[k];
    if (i >= from.vertices.size()) continue;
    // The size is read before the insertion, so new vertices are numbered in the order they are
    // pushed: with 10 vertices already there, source indices 5, 7, 5 become 10, 11, 10.
    auto [it, fresh] = remap.try_emplace(i, base + static_cast<std::uint32_t>(remap.size()));
    if (fresh) {
      const Vertex& v = from.vertices[i];
      const Vec3 n = normal * v.normal;
      const float len = glm::length(n);
      into.vertices.push_back({Vec3(model * Vec4(v.position, 1)), len > 0 ? n / len : v.normal, v.uv});
    }
    into.indices.push_back(it->second);
  }
}
}  // namespace

void StaticBatches::build(const std::vector<MeshRenderer*>& renderers) {
  batches_.clear();
  unmerged_.clear();
  // Holds positions in batches_, not pointers, because push_back may move the batches.
  std::map<Key, std::size_t> slots;
  for (MeshRenderer* r : renderers) {
    const std::shared_ptr<Mesh> mesh = r->mesh.get();
    if (!mesh || mesh->vertices.empty()) continue;
    const Mat4 model = r->meshToWorld();
    const Bounds b = mesh->bounds().transformed(model);
    // Tests the length of the whole extents vector against 10: extents of (8, 1, 8) have length
    // 11.4 and stay unmerged.
    if (glm::length(b.extents) > kCellSize * 0.5f) {
      unmerged_.push_back(r);
      continue;
    }
    // Floor, not a plain cast, which would round towards zero and make the cells on both sides of
    // 0 one: x = -3 belongs to cell -1.
    const int cx = static_cast<int>(std::floor(b.center.x / kCellSize));
    const int cz = static_cast<int>(std::floor(b.center.z / kCellSize));
    const int materials = r->materialCount();
    const int ranges = mesh->subMeshCount();
    // The shorter list repeats its last entry: three ranges with one material all use it, and one
    // range with three materials is added three times.
    for (int i = 0; i < std::max(materials, ranges); ++i) {
      std::shared_ptr<Material> m = r->sharedMaterial(std::min(i, materials - 1));
      const Key key{cx, cz, m.get(), r->castShadows, r->receiveShadows, r->object().layer()};
      auto [it, fresh] = slots.try_emplace(key, batches_.size());
      if (fresh) {
        Batch nb;
        nb.mesh = std::make_shared<Mesh>();
        nb.mesh->name = "static batch";
        nb.material = std::move(m);
        nb.castShadows = r->castShadows;
        nb.receiveShadows = r->receiveShadows;
        nb.layer = r->object().layer();
        batches_.push_back(std::move(nb));
      }
      Batch& batch = batches_[it->second];
      append(*batch.mesh, *mesh, mesh->subMesh(std::min(i, ranges - 1)), model);
      ++batch.sources;
    }
  }
  for (Batch& b : batches_) b.mesh->markChanged();
}

}  // namespace eng
