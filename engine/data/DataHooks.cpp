#include "engine/data/DataHooks.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/FieldCopier.h"
#include "engine/data/RefRemapper.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/detail/SceneInternals.h"

namespace eng {

namespace {

SceneObject* loadTemplateByName(Scene& scene, std::string_view name) {
  const std::filesystem::path file = templatePath(name);
  std::string& error = lastTemplateError();
  error.clear();
  if (!std::filesystem::exists(file)) return nullptr;  // the caller reports the absence in its own terms
  SceneObject* t = loadTemplateFile(scene, file, &error);
  // A scene file that places the template reports the error itself; a call from code logs it.
  if (!t && templateBuildStack().empty()) log::error(error);
  return t;
}

// Every Scene made after this library loads gets the hooks.
const bool kDefaultHooks = (detail::SceneInternals::setDefaultHooks(&installDataHooks), true);

}  // namespace

void installDataHooks(Scene& scene) {
  (void)kDefaultHooks;
  detail::SceneInternals::copyFields(scene) = [](const Component& from, Component& to) { copyFields(from, to); };
  detail::SceneInternals::remapRefs(scene) = [](Component& c, const std::map<const SceneObject*, SceneObject*>& map) { remapRefs(c, map); };
  detail::SceneInternals::templateLoader(scene) = &loadTemplateByName;
}

}  // namespace eng
