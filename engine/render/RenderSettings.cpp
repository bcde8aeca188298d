#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <vector>

#include "engine/data/Fields.h"

namespace eng {

namespace {
std::vector<RenderSettings*>& enabledSettings() {
  static std::vector<RenderSettings*> list;
  return list;
}
}  // namespace

void RenderSettings::fields(FieldVisitor& v) {
  v("ambientSkyColor", ambientSkyColor);
  v("ambientGroundColor", ambientGroundColor);
  v("ambientIntensity", ambientIntensity);
  v("skyTopColor", skyTopColor);
  v("skyHorizonColor", skyHorizonColor);
  v("skyGroundColor", skyGroundColor);
}

void RenderSettings::onEnabled() {
  auto& list = enabledSettings();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}
void RenderSettings::onDisabled() { std::erase(enabledSettings(), this); }
RenderSettings::~RenderSettings() { std::erase(enabledSettings(), this); }

const RenderSettings& RenderSettings::current() {
  static const RenderSettings defaults;
  return enabledSettings().empty() ? defaults : *enabledSettings().front();
}

}  // namespace eng
