/*
 * Reads and parses scene and template files and drives a SceneBuilder through its steps in order:
 * build, resolve references, keep, load assets. For a scene, the onLoaded calls and the activation
 * follow, so nothing wakes before its references are set; a template goes into the scene's
 * template store instead. An error before keep() comes back as a message, and the builder's
 * destructor removes what was made.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/data/JsonNode.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/TextFile.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

/// Keeps the name of the template being built on the stack while it is built.
class TemplateStackEntry {
 public:
  // Tying the entry to a scope pops the name on every way out of loadTemplateFile, errors
  // included. Copies are forbidden because each would pop once more.
  explicit TemplateStackEntry(std::string name) { templateBuildStack().push_back(std::move(name)); }
  ~TemplateStackEntry() { templateBuildStack().pop_back(); }
  TemplateStackEntry(const TemplateStackEntry&) = delete;
  TemplateStackEntry& operator=(const TemplateStackEntry&) = delete;
};

}  // namespace

LoadResult loadSceneText(Scene& scene, std::string_view text, std::string_view fileName) {
  const std::string file(fileName);
  JsonParseResult parsed = parseJson(text);
  if (!parsed.ok) return {false, fmt::format("{}:{}: {}", file, parsed.errorLine, parsed.error)};
  // Declared before the builder and so destroyed after it: the scope still holds while a failed
  // build is being removed.
  const Scene::LoadScope loading(scene);
  SceneBuilder builder(scene, file, false);
  try {
    builder.buildScene(parsed.root);
    builder.resolveRefs();
  } catch (const LoadError& e) {
    return {false, builder.format(e)};  // the builder removes what it made
  }
  // Comes before the steps that run component code; from here on the objects belong to the scene.
  builder.keep();
  builder.loadAssets();
  builder.callLoaded();
  scene.activateLoaded(builder.activeRoots());
  return {true, {}};
}

LoadResult loadSceneFile(Scene& scene, const std::filesystem::path& file) {
  std::string text;
  if (!readTextFile(file, text)) return {false, file.string() + ": cannot read the file"};
  return loadSceneText(scene, text, file.string());
}

std::string checkSceneFile(const std::filesystem::path& file) {
  std::string text;
  if (!readTextFile(file, text)) return file.string() + ": cannot read the file";
  JsonParseResult parsed = parseJson(text);
  if (!parsed.ok) return fmt::format("{}:{}: {}", file.string(), parsed.errorLine, parsed.error);
  // Must outlive the builder, whose destructor still removes objects from it.
  Scene scratch;
  SceneBuilder builder(scratch, file.string(), false);  // not kept: removed when it goes
  try {
    builder.buildScene(parsed.root);
    builder.resolveRefs();
  } catch (const LoadError& e) {
    return builder.format(e);
  }
  return {};
}

SceneObject* loadTemplateFile(Scene& scene, const std::filesystem::path& file, std::string* error) {
  std::string text;
  std::string ignored;
  std::string& err = error ? *error : ignored;
  if (!readTextFile(file, text)) {
    err = file.string() + ": cannot read the file";
    return nullptr;
  }
  JsonParseResult parsed = parseJson(text);
  if (!parsed.ok) {
    err = fmt::format("{}:{}: {}", file.string(), parsed.errorLine, parsed.error);
    return nullptr;
  }
  // The stem of "Door.json" is "Door", the same text a "template" member carries, which is what
  // the cycle check compares.
  const std::string name = file.stem().string();
  TemplateStackEntry entry(name);
  SceneBuilder builder(scene, file.string(), true);
  SceneObject* root = nullptr;
  try {
    root = &builder.buildTemplate(parsed.root);
    builder.resolveRefs();
  } catch (const LoadError& e) {
    err = builder.format(e);
    return nullptr;
  }
  builder.keep();
  // onLoaded is not called for the stored template; copies placed in a scene get it from that
  // scene's builder.
  builder.loadAssets();
  // Stored first: under the inactive template store, taking the file's active flag wakes nothing.
  scene.storeTemplate(name, *root);
  root->setActive(builder.rootActive(0));
  return root;
}

std::filesystem::path scenePath(std::string_view name) {
  return contentDir() / "scenes" / (std::string(name) + ".json");
}

std::filesystem::path templatePath(std::string_view name) {
  return contentDir() / "templates" / (std::string(name) + ".json");
}

}  // namespace eng
