/*
 * Translates shader names to kinds and keeps two process-wide stores: a list of distinct looks
 * behind shared() and a name table behind findAsset() and define(). A name missing from the table
 * makes findAsset() load the material library, which adds its entries through define(), and then
 * search once more.
 */
#include "engine/render/Material.h"

#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"

namespace eng {

namespace {
struct Named {
  std::string_view name;
  ShaderKind kind;
};
constexpr Named kShaders[] = {{"lit", ShaderKind::Lit},
                              {"unlit", ShaderKind::Unlit},
                              {"fade", ShaderKind::Fade},
                              {"unlitFade", ShaderKind::UnlitFade},
                              {"additive", ShaderKind::Additive}};

std::map<std::string, std::shared_ptr<Material>, std::less<>>& named() {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> m;
  return m;
}

// The name is left out, so looks that differ only by name share one material. Textures compare by
// pointer, not by content.
bool sameLook(const Material& a, const Material& b) {
  return a.shader() == b.shader() && a.color == b.color && a.texture == b.texture && a.tiling == b.tiling &&
         a.offset == b.offset;
}
}  // namespace

Material::Material(std::string_view shader, Color c) : color(c) { setShader(shader); }

ShaderKind Material::kindNamed(std::string_view shaderName, bool* known) {
  for (const Named& n : kShaders)
    if (n.name == shaderName) {
      if (known) *known = true;
      return n.kind;
    }
  if (known) *known = false;
  return ShaderKind::Lit;
}

void Material::setShader(std::string_view shaderName) {
  bool known = false;
  kind_ = kindNamed(shaderName, &known);
  if (!known) log::warnOnce(fmt::format("Unknown shader \"{}\", drawing it lit", shaderName));
}

std::string_view Material::shaderName() const {
  for (const Named& n : kShaders)
    if (n.kind == kind_) return n.name;
  return "lit";
}

std::shared_ptr<Material> Material::shared(const Material& look) {
  // Few distinct designer looks exist, so a flat list is searched faster than it is hashed.
  static std::vector<std::shared_ptr<Material>> looks;
  // The list keeps each look alive until the process ends. Editing a returned material changes it
  // for every holder and also changes what later calls match.
  for (auto& m : looks)
    if (sameLook(*m, look)) return m;
  looks.push_back(std::make_shared<Material>(look));
  return looks.back();
}

std::shared_ptr<Material> Material::findAsset(std::string_view name) {
  auto& m = named();
  if (auto it = m.find(name); it != m.end()) return it->second;
  if (ensureMaterialLibrary())
    if (auto it = m.find(name); it != m.end()) return it->second;
  log::warnOnce(fmt::format("Unknown material \"{}\"", name));
  return nullptr;
}

void Material::define(std::string name, std::shared_ptr<Material> material) {
  // Must run before the next line, which moves both the name and the pointer away. A material that
  // already has a name keeps it.
  if (material && material->name.empty()) material->name = name;
  named()[std::move(name)] = std::move(material);
}

}  // namespace eng
