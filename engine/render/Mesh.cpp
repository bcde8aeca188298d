/*
 * Holds triangle data whose bounds and version are kept in step by markChanged(), and serves
 * meshes by name from a process-wide cache. findAsset() tries the cache before the stock shapes,
 * so a mesh given to define() under a stock name is the one later lookups return.
 */
#include "engine/render/Mesh.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/render/Shapes.h"

namespace eng {

Mesh::Mesh(std::vector<Vertex> v, std::vector<std::uint32_t> i, std::string n)
    : name(std::move(n)), vertices(std::move(v)), indices(std::move(i)) {
  markChanged();
}

Mesh::~Mesh() = default;

void Mesh::markChanged() {
  // Raised before the early return, so emptying a mesh counts as a change too.
  ++version_;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex because starting from zero would pull the origin in: x values 2 to 5
  // must not give 0 to 5.
  Vec3 lo = vertices[0].position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds_ = Bounds::fromMinMax(lo, hi);
}

SubMesh Mesh::subMesh(int i) const {
  if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
  // Out-of-range indices are clamped: with three ranges, 7 gives range 2 and -1 gives range 0.
  if (i < 0) i = 0;
  if (i >= static_cast<int>(subMeshes.size())) i = static_cast<int>(subMeshes.size()) - 1;
  return subMeshes[static_cast<std::size_t>(i)];
}

namespace {
std::map<std::string, std::shared_ptr<Mesh>, std::less<>>& cache() {
  static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> c;
  return c;
}

std::shared_ptr<Mesh> makeStock(std::string_view name) {
  if (name == "box" || name == "cube") return shapes::box();
  if (name == "sphere") return shapes::sphere();
  if (name == "capsule") return shapes::capsule();
  if (name == "cylinder") return shapes::cylinder();
  if (name == "plane") return shapes::plane();
  if (name == "quad") return shapes::quad();
  if (name == "ramp" || name == "wedge") return shapes::ramp();
  return nullptr;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::findAsset(std::string_view name) {
  auto& c = cache();
  if (auto it = c.find(name); it != c.end()) return it->second;
  auto mesh = makeStock(name);
  if (!mesh) {
    log::warnOnce(fmt::format("Unknown mesh \"{}\"", name));
    return nullptr;
  }
  mesh->name = std::string(name);
  c.emplace(std::string(name), mesh);
  return mesh;
}

void Mesh::define(std::string name, std::shared_ptr<Mesh> mesh) { cache()[std::move(name)] = std::move(mesh); }

}  // namespace eng
