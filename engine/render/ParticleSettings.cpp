#include "engine/render/ParticleSettings.h"

#include <algorithm>
#include <cctype>

namespace eng {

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
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

ParticleSettings muzzleFlash() {
  ParticleSettings s;
  s.duration = 0.05f;
  s.burst = 6;
  s.lifetimeMin = 0.04f, s.lifetimeMax = 0.08f;
  s.speedMin = 0.5f, s.speedMax = 2;
  s.spreadAngle = 15;
  s.startSize = 0.15f, s.endSize = 0.05f;
  s.startColor = {1, 0.85f, 0.4f, 1};
  s.endColor = {1, 0.5f, 0.1f, 0};
  s.maxParticles = 16;
  s.blend = ParticleBlend::Additive;
  s.space = ParticleSpace::Local;
  return s;
}

ParticleSettings impact() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.burst = 12;
  s.lifetimeMin = 0.2f, s.lifetimeMax = 0.4f;
  s.speedMin = 2, s.speedMax = 4;
  s.spreadAngle = 45;
  s.startSize = 0.05f, s.endSize = 0.02f;
  s.startColor = {0.8f, 0.75f, 0.6f, 1};
  s.endColor = {0.5f, 0.5f, 0.5f, 0};
  s.gravity = 1;
  s.maxParticles = 24;
  return s;
}

ParticleSettings blood() {
  ParticleSettings s = impact();
  s.burst = 16;
  s.lifetimeMin = 0.3f, s.lifetimeMax = 0.6f;
  s.speedMin = 1.5f, s.speedMax = 3.5f;
  s.spreadAngle = 35;
  s.startSize = 0.08f, s.endSize = 0.04f;
  s.startColor = {0.55f, 0, 0, 1};
  s.endColor = {0.3f, 0, 0, 0};
  s.maxParticles = 32;
  return s;
}

ParticleSettings explosion() {
  ParticleSettings s;
  s.duration = 0.2f;
  s.burst = 40;
  s.lifetimeMin = 0.4f, s.lifetimeMax = 0.9f;
  s.speedMin = 3, s.speedMax = 8;
  s.spreadAngle = 180;
  s.startSize = 0.6f, s.endSize = 1.5f;
  s.startColor = {1, 0.7f, 0.2f, 1};
  s.endColor = {0.3f, 0.1f, 0, 0};
  s.drag = 2;
  s.maxParticles = 64;
  s.blend = ParticleBlend::Additive;
  return s;
}

ParticleSettings smoke() {
  ParticleSettings s;
  s.duration = 1;
  s.loop = true;
  s.burst = 0;
  s.rate = 12;
  s.lifetimeMin = 1.5f, s.lifetimeMax = 2.5f;
  s.speedMin = 0.3f, s.speedMax = 0.8f;
  s.spreadAngle = 20;
  s.startSize = 0.4f, s.endSize = 1.6f;
  s.startColor = {0.5f, 0.5f, 0.5f, 0.6f};
  s.endColor = {0.6f, 0.6f, 0.6f, 0};
  s.gravity = -0.05f;  // warm smoke rises
  s.maxParticles = 64;
  return s;
}
}  // namespace

std::optional<ParticleSettings> ParticleSettings::preset(std::string_view name) {
  if (sameName(name, "MuzzleFlash")) return muzzleFlash();
  if (sameName(name, "Impact")) return impact();
  if (sameName(name, "Blood")) return blood();
  if (sameName(name, "Explosion")) return explosion();
  if (sameName(name, "Smoke")) return smoke();
  return std::nullopt;
}

}  // namespace eng
