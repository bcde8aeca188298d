#pragma once
// The recipes of the synthesised clips, grouped by what makes the sound. Each entry makes one
// named clip; `variant` tells apart numbered takes of the same sound (footstep_1, footstep_2).
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/Synth.h"

namespace eng::synth {

/// Makes the clip `name`; `noise` is seeded from the name.
using Recipe = std::shared_ptr<AudioClip> (*)(const std::string& name, Noise& noise, int variant);

/// A clip name with the recipe that makes it.
struct RecipeEntry {
  std::string_view name;
  Recipe make;
  int variant = 0;
};

/// Shots, explosion, reload parts, weapon switch, melee, headshot.
std::span<const RecipeEntry> weaponRecipes();
/// Player, zombie and dog voices.
std::span<const RecipeEntry> creatureRecipes();
/// Footsteps, jumps, doors, pickups, menu sounds, wave jingles.
std::span<const RecipeEntry> worldRecipes();
/// The menu and level music loops.
std::span<const RecipeEntry> musicRecipes();

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(int midi);

}  // namespace eng::synth
