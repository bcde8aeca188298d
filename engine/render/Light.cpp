/*
 * Keeps the enabled lights in one process-wide list, in enabling order. onEnabled() appends while
 * onDisabled() and the destructor both erase, so no destroyed light stays listed.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {
std::vector<Light*>& enabledLights() {
  static std::vector<Light*> list;
  return list;
}

bool finite(float v) { return std::isfinite(v); }
}  // namespace

void Light::fields(FieldVisitor& v) {
  v("kind", type);
  v("color", color);
  v("intensity", intensity);
  v("shadows", shadows);
  v("shadowStrength", shadowStrength);
  v("shadowDistance", shadowDistance);
  v("shadowBias", shadowBias);
  v("range", range);
  v("spotAngle", spotAngle);
}

bool Light::usable() const {
  return finite(color.r) && finite(color.g) && finite(color.b) && finite(intensity) && finite(range) && range >= 0 &&
         finite(spotAngle);
}

void Light::onLoaded() {
  if (!usable())
    log::error("Light \"" + object().name + "\": its color, intensity, range and spotAngle must be finite numbers "
               "(range not negative); the light stays dark");
}

void Light::onEnabled() {
  auto& list = enabledLights();
  // The search stops a repeated enabling from listing the light twice; it keeps its earlier place.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}
void Light::onDisabled() { std::erase(enabledLights(), this); }
Light::~Light() { std::erase(enabledLights(), this); }

Vec3 Light::direction() const { return transform().forward(); }

Light* Light::main() {
  const auto& list = enabledLights();
  // Walks from the back so that the latest directional light wins: after sun A, lamp B and sun C,
  // this gives C, and A again once C is disabled.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (!(*it)->isLocal()) return *it;
  return nullptr;
}

const std::vector<Light*>& Light::enabled() { return enabledLights(); }

}  // namespace eng
