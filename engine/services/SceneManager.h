#pragma once
// Scene changes by name or build position (the project's build list). A change takes effect
// after the current frame: the running scene is cleared (objects kept across loads survive),
// the new one is built, and the engine's systems are told. A background load reports progress
// and can be held back at 0.9. An unknown scene or an unusable file logs an error and leaves
// the running scene as it is.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/SceneLoader.h"
#include "engine/services/AsyncLoad.h"

namespace eng {

class Scene;

/// How scenes are found and built; the default reads content/scenes/<name>.json.
struct SceneSource {
  /// "" when the scene can be built, else why not. Runs before the running scene is cleared.
  std::function<std::string(std::string_view name)> check;
  /// Builds the scene into the cleared scene.
  std::function<LoadResult(Scene& scene, std::string_view name)> build;
};

class SceneManager {
 public:
  /// The process-wide manager (it works on the current engine).
  static SceneManager& get();

  /// Replaces the running scene with `name` after the current frame; a later request in the
  /// same frame replaces an earlier one.
  void loadScene(std::string_view name);
  /// The same for the scene at build position `index`.
  void loadScene(int index);
  /// Starts loading `name` in the background. Loads activate in the order they were started.
  /// An unknown scene gives a handle that is already done and failed.
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(int index);
  /// Loads `name` at once. Only between frames (start-up, tests); on failure the error is also
  /// logged and the running scene is kept.
  LoadResult loadNow(std::string_view name);

  /// "" when the scene at build position `index` can be built now, else why not (a position
  /// outside the build list, a missing or broken file). Nothing is logged or loaded.
  std::string problemWith(int index) const;

  /// Name of the running scene ("" before the first load).
  std::string activeSceneName() const;
  /// Build position of the running scene, -1 when it is not in the build list.
  int activeSceneBuildIndex() const;
  /// Number of scenes in the build list.
  int sceneCount() const;

  /// Frames a background load needs to reach 0.9 (at least 1, the default); tests raise it to
  /// make loads slow.
  void setAsyncLoadFrames(int frames);
  int asyncLoadFrames() const { return asyncFrames_; }
  /// Replaces how scenes are found and built (tests); a source without both functions restores
  /// the default.
  void setSource(SceneSource source);
  /// True when `name` is exactly a scene of the build list (so a stored name is safe to load).
  bool inBuildList(std::string_view name) const;
  /// Drops every pending load and restores the default source and load speed (tests).
  void reset();

 private:
  SceneManager();
  /// The build-list name at `index`, or nullopt with the error logged.
  std::optional<std::string> nameAt(int index) const;
  /// Runs after each frame while loads are pending.
  void pump();
  void schedulePump();
  /// Forgets loads whose engine is gone; false (with an error logged) when no engine runs.
  bool prepareRequest(std::string_view name);
  LoadResult activate(const std::string& name);
  std::shared_ptr<AsyncLoad> failedLoad(std::string name) const;

  SceneSource source_;
  std::optional<std::string> pendingLoad_;
  std::vector<std::shared_ptr<AsyncLoad>> background_;
  /// Alive while a pump waits in an engine's after-frame list; it dies with that engine.
  std::weak_ptr<void> pumpToken_;
  int asyncFrames_ = 1;
};

}  // namespace eng
