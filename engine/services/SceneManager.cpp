/*
 * Queues scene changes and carries them out in pump, a callback that runs after the engine's
 * frame. loadScene fills a single slot, while loadSceneAsync appends to a list; both schedule the
 * pump, which schedules itself again while work remains. Each change ends in activate, which
 * checks the source, clears the running scene, builds the new one and notifies the engine. loadNow
 * goes straight to activate, which is why it must not run during a frame.
 */
#include "engine/services/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/ProjectSettings.h"
#include "engine/runtime/Engine.h"

namespace eng {

namespace {

constexpr float kHeldProgress = 0.9f;

SceneSource fileSource() {
  // Both functions get their path from scenePath, so the file that was checked is the one that is
  // built.
  return {[](std::string_view name) { return checkSceneFile(scenePath(name)); },
          [](Scene& scene, std::string_view name) { return loadSceneFile(scene, scenePath(name)); }};
}

}  // namespace

SceneManager& SceneManager::get() {
  static SceneManager manager;
  return manager;
}

SceneManager::SceneManager() : source_(fileSource()) {}

bool SceneManager::inBuildList(std::string_view name) const {
  if (project().buildIndex(name) >= 0) return true;
  log::errorf("Scene '{}' cannot be loaded: it is not in the build list", name);
  return false;
}

std::optional<std::string> SceneManager::nameAt(int index) const {
  const auto& list = project().buildList;
  if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<std::size_t>(index)];
  log::errorf("Scene at build position {} cannot be loaded: the build list has {} scenes", index, list.size());
  return std::nullopt;
}

void SceneManager::loadScene(std::string_view name) {
  if (!inBuildList(name) || !prepareRequest(name)) return;
  pendingLoad_ = std::string(name);
  schedulePump();
}

void SceneManager::loadScene(int index) {
  if (auto name = nameAt(index)) loadScene(*name);
}

std::shared_ptr<AsyncLoad> SceneManager::failedLoad(std::string name) const {
  auto load = std::make_shared<AsyncLoad>();
  load->scene_ = std::move(name);
  load->done_ = true;
  load->failed_ = true;
  return load;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
  if (!inBuildList(name) || !prepareRequest(name)) return failedLoad(std::string(name));
  auto load = std::make_shared<AsyncLoad>();
  load->scene_ = std::string(name);
  // The list shares ownership, so the load carries on even if the caller drops its handle.
  background_.push_back(load);
  schedulePump();
  return load;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int index) {
  if (auto name = nameAt(index)) return loadSceneAsync(*name);
  // Index 7 in a list of three scenes gives a finished, failed handle named "#7".
  return failedLoad("#" + std::to_string(index));
}

LoadResult SceneManager::loadNow(std::string_view name) {
  if (!inBuildList(name)) return {false, "scene '" + std::string(name) + "' is not in the build list"};
  return activate(std::string(name));
}

std::string SceneManager::problemWith(int index) const {
  const auto& list = project().buildList;
  if (index < 0 || index >= static_cast<int>(list.size()))
    return "build position " + std::to_string(index) + " is outside the build list";
  return source_.check(list[static_cast<std::size_t>(index)]);
}

std::string SceneManager::activeSceneName() const {
  Engine* e = Engine::current();
  return e ? e->scene().name() : std::string();
}

int SceneManager::activeSceneBuildIndex() const { return project().buildIndex(activeSceneName()); }

int SceneManager::sceneCount() const { return static_cast<int>(project().buildList.size()); }

// The minimum of 1 also keeps the division in pump away from zero.
void SceneManager::setAsyncLoadFrames(int frames) { asyncFrames_ = std::max(frames, 1); }

void SceneManager::setSource(SceneSource source) {
  source_ = source.check && source.build ? std::move(source) : fileSource();
}

void SceneManager::reset() {
  pendingLoad_.reset();
  background_.clear();
  pumpToken_.reset();
  asyncFrames_ = 1;
  source_ = fileSource();
}

bool SceneManager::prepareRequest(std::string_view name) {
  // Pending loads always have a pump waiting; when none waits, their engine has gone.
  if (pumpToken_.expired()) {
    pendingLoad_.reset();
    background_.clear();
  }
  if (Engine::current()) return true;
  log::errorf("Scene '{}' cannot be loaded: no engine is running", name);
  return false;
}

void SceneManager::schedulePump() {
  if (!pumpToken_.expired()) return;
  auto token = std::make_shared<int>(0);
  // The callback owns the token and the member only watches it, so a waiting pump blocks a second
  // one, and a callback discarded with its engine lets the next request schedule again.
  pumpToken_ = token;
  Engine::current()->afterFrame([this, token] {
    // The running callback still holds the token here. Without this reset, schedulePump at the end
    // of pump would take it for a waiting pump and not schedule the next one.
    pumpToken_.reset();
    pump();
  });
}

void SceneManager::pump() {
  if (pendingLoad_) {
    const std::string name = std::move(*pendingLoad_);
    // The slot is emptied before activation because a behaviour waking during the build may call
    // loadScene; clearing it afterwards would drop that request.
    pendingLoad_.reset();
    activate(name);
  }

  // Only the oldest unfinished load may activate, and only once it had already reached 0.9
  // when this frame began, so the game sees 0.9 for at least one frame.
  if (!background_.empty()) {
    AsyncLoad& head = *background_.front();
    if (head.progress_ >= kHeldProgress && head.allowSceneActivation) {
      const bool ok = activate(head.scene_).ok;
      head.done_ = true;
      head.failed_ = !ok;
      // A failed load is done as well, but its progress stays at 0.9.
      if (ok) head.progress_ = 1;
    }
  }
  // Waiting loads advance together, although only the head may activate. With asyncFrames_ at 3,
  // progress goes 0.3, 0.6, 0.9 over three pumps, and the fourth is the first that can activate.
  // This loop runs after the activation check for that reason.
  for (auto& load : background_) {
    if (load->done_ || load->frames_ >= asyncFrames_) continue;
    ++load->frames_;
    load->progress_ = kHeldProgress * static_cast<float>(load->frames_) / static_cast<float>(asyncFrames_);
  }
  std::erase_if(background_, [](const auto& l) { return l->done_; });

  if (pendingLoad_ || !background_.empty()) schedulePump();
}

LoadResult SceneManager::activate(const std::string& name) {
  Engine* e = Engine::current();
  if (!e) {
    log::errorf("Scene '{}' cannot be loaded: no engine is running", name);
    return {false, "no engine is running"};
  }
  // The last point at which a refusal leaves the running scene untouched, since clearForLoad
  // follows.
  if (std::string why = source_.check(name); !why.empty()) {
    log::errorf("Scene '{}' was not loaded: {}", name, why);
    return {false, why};
  }
  Scene& scene = e->scene();
  e->notifySceneUnloading();
  scene.clearForLoad();
  // Named before it is built, so behaviours that wake during the build see their own scene.
  scene.setName(name);
  const LoadResult r = source_.build(scene, name);
  if (!r.ok) {
    // The old scene is already cleared here, so a failed build leaves the name empty rather than
    // naming a scene that was not built.
    scene.setName({});
    log::errorf("Scene '{}' failed to load: {}", name, r.error);
  }
  e->notifySceneLoaded();
  return r;
}

}  // namespace eng
