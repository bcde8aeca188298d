#pragma once
// Scene and template files (JSON with comments). See docs/content.md for the format.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class Scene;
class SceneObject;

struct LoadResult {
  bool ok = false;
  /// One message naming the file, the line, the object path and the field.
  std::string error;
};

/// Adds the objects of a scene file to `scene` (which the caller has cleared). On failure nothing
/// is added and the error says why.
LoadResult loadSceneFile(Scene& scene, const std::filesystem::path& file);
/// Same from text (`fileName` is used in messages).
LoadResult loadSceneText(Scene& scene, std::string_view text, std::string_view fileName);
/// Builds the file into a scratch scene and removes it again, waking nothing: "" when
/// loadSceneFile would succeed, else its message. Lets a scene change keep the running scene
/// when the new file is bad.
std::string checkSceneFile(const std::filesystem::path& file);
/// Builds a template file into an inactive object (for Scene::templateObject). nullptr + error on failure.
SceneObject* loadTemplateFile(Scene& scene, const std::filesystem::path& file, std::string* error);
/// Path of a scene by name in the content folder (content/scenes/<name>.json).
std::filesystem::path scenePath(std::string_view name);
/// Path of a template by name in the content folder (content/templates/<name>.json).
std::filesystem::path templatePath(std::string_view name);

}  // namespace eng
