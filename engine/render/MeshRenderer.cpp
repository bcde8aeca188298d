/*
 * Keeps a renderer's materials in two parallel lists, the pointers and a flag for each that marks
 * a private copy, so both must be resized and assigned together. applyFields() fills the first
 * slot from the designer values, on load or when ensureMaterials() finds the list empty.
 * sharedMaterial() hands out what is there, while material() first swaps a shared entry for a
 * copy.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {
LiveList<MeshRenderer>& liveList() {
  static LiveList<MeshRenderer> l;
  return l;
}
std::uint64_t staticChangeCount = 0;
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::live() { return liveList().items(); }
std::uint64_t MeshRenderer::staticChanges() { return staticChangeCount; }

void MeshRenderer::fields(FieldVisitor& v) {
  v("mesh", mesh);
  v("material", sharedMaterialName);
  v("color", color);
  v("texture", texture);
  v("shader", shader);
  v("tiling", tiling);
  v("size", size);
  v("center", center);
  v("castShadows", castShadows);
  v("receiveShadows", receiveShadows);
  v("static", isStatic);
}

void MeshRenderer::onLoaded() { applyFields(); }
void MeshRenderer::onEnabled() {
  liveList().add(this);
  if (isStatic) ++staticChangeCount;
}
void MeshRenderer::onDisabled() {
  liveList().remove(this);
  if (isStatic) ++staticChangeCount;
}
MeshRenderer::~MeshRenderer() {
  // Must read the slot before remove() resets it to -1. A renderer disabled earlier already has -1
  // and is not counted again.
  if (liveSlot_ >= 0 && isStatic) ++staticChangeCount;
  liveList().remove(this);
}

void MeshRenderer::applyFields() {
  std::shared_ptr<Material> m;
  if (!sharedMaterialName.empty()) m = sharedMaterialName.get();
  if (!m) {
    Material look(shader, color);
    look.texture = texture.get();
    look.tiling = tiling;
    m = Material::shared(look);
  }
  // Only slot 0 is rebuilt; materials set on further slots stay as they are.
  if (materials_.empty()) {
    materials_.push_back(m);
    owned_.push_back(false);
  } else {
    materials_[0] = m;
    owned_[0] = false;
  }
}

void MeshRenderer::ensureMaterials() {
  if (materials_.empty()) applyFields();
}

int MeshRenderer::materialCount() {
  ensureMaterials();
  return static_cast<int>(materials_.size());
}

Material& MeshRenderer::material(int i) {
  ensureMaterials();
  if (i < 0 || i >= static_cast<int>(materials_.size())) i = 0;
  const auto k = static_cast<std::size_t>(i);
  if (!owned_[k]) {
    // Copying before handing out a mutable reference keeps edits away from the other renderers
    // that hold the shared material.
    materials_[k] = std::make_shared<Material>(*materials_[k]);
    owned_[k] = true;
  }
  return *materials_[k];
}

std::vector<Material*> MeshRenderer::materials() {
  std::vector<Material*> out;
  for (int i = 0; i < materialCount(); ++i) out.push_back(&material(i));
  return out;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial(int i) {
  ensureMaterials();
  if (i < 0 || i >= static_cast<int>(materials_.size())) return nullptr;
  return materials_[static_cast<std::size_t>(i)];
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m, int i) {
  if (!m || i < 0) return;
  ensureMaterials();
  const auto k = static_cast<std::size_t>(i);
  if (k >= materials_.size()) {
    // New slots are all filled with m so that none is null: index 3 on a one-material renderer
    // sets slots 1 to 3.
    materials_.resize(k + 1, m);
    owned_.resize(k + 1, false);
  }
  materials_[k] = std::move(m);
  owned_[k] = false;
}

void MeshRenderer::setMaterial(const Material& m, int i) {
  setSharedMaterial(std::make_shared<Material>(m), i);
  // setSharedMaterial() has just cleared this flag, so it is set afterwards; the check matches its
  // early return for a negative index.
  if (i >= 0) owned_[static_cast<std::size_t>(i)] = true;
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
  // Dropping nulls moves later materials down: A, null, B becomes A, B. A list with nothing left
  // changes nothing.
  std::erase(list, nullptr);
  if (list.empty()) return;
  materials_ = std::move(list);
  owned_.assign(materials_.size(), false);
}

bool MeshRenderer::ownsMaterial(int i) const {
  return i >= 0 && i < static_cast<int>(owned_.size()) && owned_[static_cast<std::size_t>(i)];
}

Mat4 MeshRenderer::meshToWorld() const {
  // Vertices are scaled first and then shifted, so center is not multiplied by size: with size 4
  // and center 1, x = 0.5 lands at 3, not 6.
  Mat4 local = glm::translate(Mat4(1), center);
  local = glm::scale(local, size);
  return transform().localToWorld() * local;
}

Bounds MeshRenderer::bounds() const {
  auto m = mesh.get();
  if (!m) return {transform().position(), Vec3(0)};
  return m->bounds().transformed(meshToWorld());
}

}  // namespace eng
