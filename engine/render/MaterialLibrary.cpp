/*
 * Turns a JSON object of named looks into materials registered with Material::define(). An
 * unreadable file, a parse error or a root that is not an object ends the load at once, while a
 * bad entry is only noted and skipped. ensureMaterialLibrary() wraps this in a load that runs once
 * per process.
 */
#include "engine/render/MaterialLibrary.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/data/AssetRef.h"
#include "engine/data/FieldReader.h"
#include "engine/data/JsonNode.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/TextFile.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// One entry of the file, with the same names and defaults as a renderer's designer values.
struct Look {
  std::string shader = "lit";
  Color color = Color::white();
  AssetRef<Texture> texture;
  Vec2 tiling{1, 1};
  void fields(FieldVisitor& v) {
    v("shader", shader);
    v("color", color);
    v("texture", texture);
    v("tiling", tiling);
  }
};

}  // namespace

std::string loadMaterialLibrary(const std::filesystem::path& file) {
  std::string text;
  if (!readTextFile(file, text)) return file.string() + ": cannot be read";
  JsonParseResult parsed = parseJson(text);
  if (!parsed.ok) return file.string() + ":" + std::to_string(parsed.errorLine) + ": " + parsed.error;
  if (!parsed.root.isObject()) return file.string() + ":1: expected an object of materials";
  std::string errors;
  for (const JsonNode& entry : parsed.root.items) {
    Look look;
    try {
      FieldReader::Options options;
      options.refsAreErrors = true;
      FieldReader(entry, options).read(&look, [](void* r, FieldVisitor& v) { static_cast<Look*>(r)->fields(v); });
    } catch (const FieldError& e) {
      errors += file.string() + ":" + std::to_string(e.line) + ": material \"" + entry.key + "\": " +
                (e.field.empty() ? "" : "field \"" + e.field + "\": ") + e.message + "\n";
      continue;
    }
    // Reached only when the whole entry was read, so a failed one never leaves a half-filled
    // material behind.
    auto m = std::make_shared<Material>(look.shader, look.color);
    m->texture = look.texture.get();
    m->tiling = look.tiling;
    Material::define(entry.key, std::move(m));
  }
  // Each entry's message ends in a line break; dropping the last one leaves the text ready to log.
  if (!errors.empty()) errors.pop_back();
  return errors;
}

bool ensureMaterialLibrary() {
  // The static makes the first answer final: a file created later is not picked up. Nothing run by
  // this initialiser may call ensureMaterialLibrary() again, since re-entering a static's
  // initialisation is undefined.
  static const bool loaded = [] {
    const std::filesystem::path file = contentDir() / "materials.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return false;
    const std::string error = loadMaterialLibrary(file);
    if (!error.empty()) log::error(error);
    // True means the file was there, even when some of its entries were refused.
    return true;
  }();
  return loaded;
}

}  // namespace eng
