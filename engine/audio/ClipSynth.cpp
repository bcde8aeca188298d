/*
 * Looks a name up in four recipe tables in a fixed order and lets the first match render the clip.
 */
#include "engine/audio/ClipSynth.h"

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipes.h"

namespace eng {

namespace {

std::array<std::span<const synth::RecipeEntry>, 4> groups() {
  return {synth::weaponRecipes(), synth::creatureRecipes(), synth::worldRecipes(), synth::musicRecipes()};
}

}  // namespace

std::shared_ptr<AudioClip> ClipSynth::make(std::string_view name) {
  for (auto group : groups())
    for (const auto& entry : group)
      if (entry.name == name) {
        // Seeded from the name alone, so the noise doesn't depend on which clips were made before.
        synth::Noise noise(synth::seedOf(name));
        return entry.make(std::string(name), noise, entry.variant);
      }
  return nullptr;
}

std::vector<std::string> ClipSynth::names() {
  std::vector<std::string> out;
  for (auto group : groups())
    for (const auto& entry : group) out.emplace_back(entry.name);
  return out;
}

}  // namespace eng
