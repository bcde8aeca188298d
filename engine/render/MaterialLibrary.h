#pragma once
// The named materials authored in content/materials.json (weapon skins and other looks that
// content picks by name). Material::findAsset reads the file the first time it is asked for a
// name it does not know. Format: an object of names, each with the designer values of a
// renderer's look:
//
//   { "Skin Desert": { "shader": "lit", "color": "#c2a878", "texture": "checker", "tiling": [4, 4] } }
//
// A bad file or entry gives one error naming the file, the line and the member, and defines
// nothing from that entry.
#include <filesystem>
#include <string>

namespace eng {

/// Defines every material of `file` (Material::define); "" or the errors, one per line.
std::string loadMaterialLibrary(const std::filesystem::path& file);
/// Loads content/materials.json once per process (later calls do nothing); true when loaded.
bool ensureMaterialLibrary();

}  // namespace eng
