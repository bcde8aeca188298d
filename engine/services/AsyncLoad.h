#pragma once
// The handle of a scene loading in the background (SceneManager::loadSceneAsync).
#include <string>

namespace eng {

class AsyncLoad {
 public:
  /// Rises from 0 to 0.9 while loading, holds at 0.9 until activation is allowed, 1 once done.
  float progress() const { return progress_; }
  /// True once the scene runs, or once the load has failed.
  bool isDone() const { return done_; }
  /// True when nothing was loaded (unknown scene, unusable file); isDone() is then true too.
  bool failed() const { return failed_; }
  /// Name of the scene being loaded.
  const std::string& sceneName() const { return scene_; }

  /// While false, a load that reached 0.9 waits; the scene activates after the first frame
  /// that ends with it true.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  int frames_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace eng
