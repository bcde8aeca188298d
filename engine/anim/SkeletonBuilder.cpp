/*
 * Creates one scene object per bone, parented by the description's indices, and passes each bone
 * that has a limb to the current limb factory. The factory is a single function shared by the
 * whole process. The default one creates a registered component, fills its fields through a
 * LimbFieldWriter and attaches it to the bone.
 */
#include "engine/anim/SkeletonBuilder.h"

#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/FieldWalker.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// Writes a limb's look into a mesh renderer's designer fields, matched by field name.
class LimbFieldWriter final : public FieldWalker {
 public:
  using FieldWalker::visit;
  LimbFieldWriter(const LimbShape& s, const Color& c) : shape_(s), color_(c) {}
  // A capsule of extent (0.10, 0.30, 0.10) gets size (0.10, 0.15, 0.10), because the 2 m stock
  // length times 0.15 is 0.30 m.
  void visit(std::string_view name, Vec3& v) override {
    if (name == "center") v = shape_.center;
    // The stock capsule is 1 m wide and 2 m long; boxes and spheres are 1 m across.
    if (name == "size") v = shape_.mesh == "capsule" ? Vec3(shape_.extent.x, shape_.extent.y / 2, shape_.extent.z) : shape_.extent;
  }
  void visit(std::string_view name, Color& v) override {
    if (name == "color") v = color_;
  }
  void visit(std::string_view name, AssetRefBase& v) override {
    if (name != "mesh") return;
    v.name = shape_.mesh;
    v.invalidate();
  }
  // Only the renderer's own fields: never a same-named field of a list or record inside it.
  void visitList(std::string_view, ListSlot&) override {}
  void visitRecord(std::string_view, void*, void (*)(void*, FieldVisitor&)) override {}

 private:
  const LimbShape& shape_;
  const Color& color_;
};

// A function-local static, so it is ready even when first used during another file's static
// initialisation.
SkeletonBuilder::LimbFactory& factory() {
  static SkeletonBuilder::LimbFactory f = &SkeletonBuilder::addRegisteredMeshRenderer;
  return f;
}

}  // namespace

void SkeletonBuilder::addRegisteredMeshRenderer(SceneObject& bone, const LimbShape& shape, const Color& color) {
  const TypeInfo* info = TypeRegistry::get().find("MeshRenderer");
  if (!info || !info->create) return;
  std::unique_ptr<Component> renderer = info->create();
  LimbFieldWriter writer(shape, color);
  // Fields are written before attach, so the component joins the bone with its shape already set.
  renderer->fields(writer);
  bone.attach(std::move(renderer));
}

void SkeletonBuilder::setLimbFactory(LimbFactory f) {
  factory() = f ? std::move(f) : LimbFactory(&SkeletonBuilder::addRegisteredMeshRenderer);
}

Transform& SkeletonBuilder::build(SceneObject& root, const SkeletonDesc& desc, const SkeletonStyle& style) {
  // Needs at least one bone. An existing skeleton is returned as it stands, without applying desc
  // or style.
  if (Transform* existing = root.transform().find(desc.bones.front().name)) return *existing;
  std::vector<Transform*> made;
  made.reserve(desc.bones.size());
  for (const BoneDesc& b : desc.bones) {
    // made runs parallel to desc.bones, so a parent's index must be lower than its child's, and
    // bones without a limb are pushed too.
    Transform* parent = b.parent < 0 ? &root.transform() : made[static_cast<std::size_t>(b.parent)];
    SceneObject& o = root.scene().create(b.name, parent);
    o.setLayer(root.layer());
    o.transform().setLocalPosition(b.offset);
    if (b.limb) factory()(o, *b.limb, style.of(b.limb->paint));
    made.push_back(&o.transform());
  }
  return *made.front();
}

}  // namespace eng
