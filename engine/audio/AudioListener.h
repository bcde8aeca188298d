#pragma once
// The ears of the scene, usually on the main camera. Positional sounds are heard from its
// position and turned by its rotation.
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class AudioListener : public Component {
 public:
  ~AudioListener() override;
  /// Becomes the scene's listener (the latest enabled one hears).
  void onEnabled() override;
  /// Stops hearing; an earlier enabled listener takes over.
  void onDisabled() override;

  /// The listener that hears `scene`: the most recently enabled live one, or nullptr.
  static AudioListener* active(const Scene& scene);

 private:
  static std::vector<AudioListener*>& live();
};

}  // namespace eng
