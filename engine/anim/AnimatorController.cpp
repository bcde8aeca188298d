/*
 * Finds animation controllers by name through one shared map, reading and parsing a JSON file on
 * the first request and handing out the same object afterwards. findAsset goes through loadFile
 * and parse, which build a controller without touching the map, while registerAsset and
 * forgetAssets change the map directly.
 */
#include "engine/anim/AnimatorController.h"

#include <map>

#include "engine/anim/AnimContent.h"
#include "engine/anim/ControllerReader.h"
#include "engine/core/Log.h"
#include "engine/data/TextFile.h"

namespace eng {

namespace {
std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>>& assets() {
  static std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> a;
  return a;
}
}  // namespace

int LayerDef::stateIndex(std::string_view n) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(std::string_view n) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

// A failed load is stored as null too, so later lookups of that name return null without reading
// the file or logging again, until the entry is replaced or the map is cleared.
std::shared_ptr<AnimatorController> AnimatorController::findAsset(std::string_view name) {
  auto& a = assets();
  if (auto it = a.find(name); it != a.end()) return it->second;
  std::string error;
  auto c = loadFile((animContentDir() / (std::string(name) + ".json")).string(), error);
  if (!c) log::error(error);
  else c->name = std::string(name);
  a.emplace(std::string(name), c);
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::loadFile(const std::string& path, std::string& error) {
  std::string text;
  if (!readTextFile(path, text)) {
    error = path + ": animation controller file cannot be read";
    return nullptr;
  }
  return parse(text, path, error);
}

std::shared_ptr<AnimatorController> AnimatorController::parse(std::string_view text, std::string_view fileName,
                                                              std::string& error) {
  return ControllerReader::read(text, fileName, error);
}

void AnimatorController::registerAsset(std::string name, std::shared_ptr<AnimatorController> controller) {
  // The name is copied here because the next line moves from it.
  if (controller) controller->name = name;
  assets().insert_or_assign(std::move(name), std::move(controller));
}

// Controllers still held through a shared_ptr stay alive.
void AnimatorController::forgetAssets() { assets().clear(); }

}  // namespace eng
