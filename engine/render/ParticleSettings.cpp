/*
 * Holds the key list through which a visitor reaches each particle setting, and a constant table
 * of stock effects. The table is built from the struct's own defaults, so an entry lists just the
 * fields it changes. A lookup walks the table with a case-blind compare and hands back a copy,
 * which the caller can edit without touching the stock values.
 */
#include "engine/render/ParticleSettings.h"

#include <algorithm>
#include <cctype>

namespace eng {

// The visitor gets a reference to each member, so it can read or write through the same list. A
// setting left out of this list stays invisible to it.
void ParticleSettings::fields(FieldVisitor& v) {
  v("duration", duration);
  v("loop", loop);
  v("burst", burst);
  v("rate", rate);
  v("lifetimeMin", lifetimeMin);
  v("lifetimeMax", lifetimeMax);
  v("speedMin", speedMin);
  v("speedMax", speedMax);
  v("spreadAngle", spreadAngle);
  v("startSize", startSize);
  v("endSize", endSize);
  v("startColor", startColor);
  v("endColor", endColor);
  v("gravity", gravity);
  v("drag", drag);
  v("maxParticles", maxParticles);
  v("blend", blend);
  v("space", space);
}

namespace {
// The size test comes first because std::equal gets no end for b and would read past a shorter
// one. The casts matter too: std::tolower is undefined for a negative char.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

struct Preset {
  // A view, not a copy: the names point at string literals, which live as long as the program.
  std::string_view name;
  ParticleSettings settings;
};

// Only what differs from the defaults.
const Preset kPresets[] = {
    {"MuzzleFlash",
     {.duration = 0.05f, .burst = 6, .lifetimeMin = 0.04f, .lifetimeMax = 0.08f, .speedMin = 0.5f, .speedMax = 2,
      .spreadAngle = 15, .startSize = 0.15f, .endSize = 0.05f, .startColor = {1, 0.85f, 0.4f, 1},
      .endColor = {1, 0.5f, 0.1f, 0}, .maxParticles = 16, .blend = ParticleBlend::Additive,
      .space = ParticleSpace::Local}},
    {"Impact",
     {.duration = 0.1f, .burst = 12, .lifetimeMin = 0.2f, .lifetimeMax = 0.4f, .speedMin = 2, .speedMax = 4,
      .spreadAngle = 45, .startSize = 0.05f, .endSize = 0.02f, .startColor = {0.8f, 0.75f, 0.6f, 1},
      .endColor = {0.5f, 0.5f, 0.5f, 0}, .gravity = 1, .maxParticles = 24}},
    {"Blood",
     {.duration = 0.1f, .burst = 16, .lifetimeMin = 0.3f, .lifetimeMax = 0.6f, .speedMin = 1.5f, .speedMax = 3.5f,
      .spreadAngle = 35, .startSize = 0.08f, .endSize = 0.04f, .startColor = {0.55f, 0, 0, 1},
      .endColor = {0.3f, 0, 0, 0}, .gravity = 1, .maxParticles = 32}},
    {"Explosion",
     {.duration = 0.2f, .burst = 40, .lifetimeMin = 0.4f, .lifetimeMax = 0.9f, .speedMin = 3, .speedMax = 8,
      .spreadAngle = 180, .startSize = 0.6f, .endSize = 1.5f, .startColor = {1, 0.7f, 0.2f, 1},
      .endColor = {0.3f, 0.1f, 0, 0}, .drag = 2, .maxParticles = 64, .blend = ParticleBlend::Additive}},
    // Warm smoke rises: a small negative gravity.
    {"Smoke",
     {.duration = 1, .loop = true, .burst = 0, .rate = 12, .lifetimeMin = 1.5f, .lifetimeMax = 2.5f,
      .speedMin = 0.3f, .speedMax = 0.8f, .spreadAngle = 20, .startSize = 0.4f, .endSize = 1.6f,
      .startColor = {0.5f, 0.5f, 0.5f, 0.6f}, .endColor = {0.6f, 0.6f, 0.6f, 0}, .gravity = -0.05f,
      .maxParticles = 64}},
};
}  // namespace

// "smoke" finds "Smoke", while "smok" fails on length and gives nullopt, as an empty name does.
std::optional<ParticleSettings> ParticleSettings::preset(std::string_view name) {
  for (const Preset& p : kPresets)
    if (sameName(name, p.name)) return p.settings;
  return std::nullopt;
}

}  // namespace eng
