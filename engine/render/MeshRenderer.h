#pragma once
// Draws a mesh with one material per sub-mesh. Scene files set the designer values ("mesh",
// "color", "texture", "shader", "size", ...); when loaded they pick the shared material of that look.
// At run time use material(), which gives this renderer its own copy on first call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/data/AssetRef.h"
#include "engine/render/LiveList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace eng {

class MeshRenderer : public Component {
 public:
  // Designer-set values (read when loaded or cloned, and on first draw of a renderer made in code).
  AssetRef<Mesh> mesh;
  /// Named material (Material::define); when set it replaces colour, texture and shader below.
  AssetRef<Material> sharedMaterialName;
  Color color = Color::white();
  AssetRef<Texture> texture;
  std::string shader = "lit";
  Vec2 tiling{1, 1};
  /// Scale of the mesh inside the object (a 1 m box drawn as a 4 x 0.2 x 4 floor), before the transform.
  Vec3 size{1, 1, 1};
  /// Offset of the mesh inside the object, in the object's local units.
  Vec3 center{0};
  bool castShadows = true;
  bool receiveShadows = true;
  /// Scenery that never moves, changes material or mesh while enabled ("static"): the renderer
  /// merges such renderers by material and place into shared meshes.
  bool isStatic = false;

  void fields(FieldVisitor& v) override;
  void onLoaded() override;
  void onEnabled() override;
  void onDisabled() override;
  ~MeshRenderer() override;

  /// This renderer's own copy of its first material (copied from the shared one on first call).
  Material& material() { return material(0); }
  /// Own copy of material i (0 <= i < materialCount()).
  Material& material(int i);
  /// Own copies of every material, in order.
  std::vector<Material*> materials();
  int materialCount();
  /// The material as drawn (shared or own), without copying.
  std::shared_ptr<Material> sharedMaterial(int i = 0);
  /// Draws with `m`, shared with whoever else holds it.
  void setSharedMaterial(std::shared_ptr<Material> m, int i = 0);
  /// Draws with a private copy of `m`.
  void setMaterial(const Material& m, int i = 0);
  /// Replaces every material (shared).
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> list);
  /// True when material i is this renderer's own copy.
  bool ownsMaterial(int i = 0) const;
  /// Rebuilds the first material from the designer values (drops an own copy).
  void applyFields();

  void setMesh(std::shared_ptr<Mesh> m) { mesh = AssetRef<Mesh>(std::move(m)); }
  /// Mesh space to world: the transform with `center` and `size` applied.
  Mat4 meshToWorld() const;
  /// World-space box around the drawn mesh (empty box at the position without a mesh).
  Bounds bounds() const;

  /// Enabled renderers on active objects (the renderer walks these).
  static const std::vector<MeshRenderer*>& live();
  /// Counts every enabling and disabling of a static renderer (merged meshes are remade when it moves).
  static std::uint64_t staticChanges();

 private:
  friend class LiveList<MeshRenderer>;
  void ensureMaterials();
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
  int liveSlot_ = -1;
};

}  // namespace eng
