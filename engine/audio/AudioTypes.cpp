/*
 * Adds the two audio components to the type registry, from a static initialiser as well as on an
 * explicit call.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"

namespace eng {

void registerAudioTypes() {
  TypeRegistry::get().add<AudioSource>("AudioSource");
  TypeRegistry::get().add<AudioListener>("AudioListener");
}

namespace {
const bool kRegistered = (registerAudioTypes(), true);
}  // namespace

}  // namespace eng
