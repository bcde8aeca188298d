#include "engine/render/Light.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace eng {

namespace {
std::vector<Light*>& enabledLights() {
  static std::vector<Light*> list;
  return list;
}
}  // namespace

void Light::fields(FieldVisitor& v) {
  v("color", color);
  v("intensity", intensity);
  v("shadows", shadows);
  v("shadowStrength", shadowStrength);
  v("shadowDistance", shadowDistance);
  v("shadowBias", shadowBias);
}

void Light::onEnabled() {
  auto& list = enabledLights();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}
void Light::onDisabled() { std::erase(enabledLights(), this); }
Light::~Light() { std::erase(enabledLights(), this); }

Vec3 Light::direction() const { return transform().forward(); }

Light* Light::main() { return enabledLights().empty() ? nullptr : enabledLights().front(); }

}  // namespace eng
