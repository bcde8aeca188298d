#pragma once
// Static scenery merged into few meshes: the static renderers' surfaces, put into world space and
// grouped by material, shadow flags, layer and the square cell of the ground their centre stands
// in. A cell stays small, so a merged mesh is still culled by view and lit by the point and spot
// lights near it. Surfaces larger than a cell stay on their own.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshRenderer;

class StaticBatches {
 public:
  /// Side of a cell in metres.
  static constexpr float kCellSize = 20.0f;

  struct Batch {
    std::shared_ptr<Mesh> mesh;  // world space, one range
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;
    int layer = 0;
    /// Renderer surfaces merged into it.
    int sources = 0;
  };

  /// Merges `renderers` (the static ones of one scene); renderers without a mesh are left out.
  void build(const std::vector<MeshRenderer*>& renderers);
  const std::vector<Batch>& batches() const { return batches_; }
  /// The static renderers too large to merge: the caller draws them as usual.
  const std::vector<MeshRenderer*>& unmerged() const { return unmerged_; }

 private:
  std::vector<Batch> batches_;
  std::vector<MeshRenderer*> unmerged_;
};

}  // namespace eng
