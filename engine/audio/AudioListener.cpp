/*
 * Keeps enabled listeners of all scenes in one list, oldest first, and finds a scene's active
 * listener by searching from the newest back.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace eng {

std::vector<AudioListener*>& AudioListener::live() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}

namespace {
void forget(std::vector<AudioListener*>& l, AudioListener* who) { l.erase(std::remove(l.begin(), l.end(), who), l.end()); }
}  // namespace

AudioListener::~AudioListener() { forget(live(), this); }

void AudioListener::onEnabled() {
  // Removing first means that enabling again moves the listener to the newest place instead of
  // listing it twice.
  forget(live(), this);
  live().push_back(this);
}

void AudioListener::onDisabled() { forget(live(), this); }

AudioListener* AudioListener::active(const Scene& scene) {
  const auto& l = live();
  for (auto it = l.rbegin(); it != l.rend(); ++it)
    if (&(*it)->scene() == &scene) return *it;
  return nullptr;
}

}  // namespace eng
