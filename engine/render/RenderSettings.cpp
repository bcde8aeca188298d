/*
 * Keeps a list of the enabled settings components in the order they were enabled; the last one is
 * in force. Enabling appends, disabling or destroying removes, and the renderer asks for the
 * current entry.
 */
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
  v("fog", fog);
  v("fogColor", fogColor);
  v("fogStart", fogStart);
  v("fogEnd", fogEnd);
  v("fogMaxOpacity", fogMaxOpacity);
}

void RenderSettings::onEnabled() {
  auto& list = enabledSettings();
  // Removing first keeps each component in the list once and moves one enabled again to the end.
  std::erase(list, this);
  list.push_back(this);
}
void RenderSettings::onDisabled() { std::erase(enabledSettings(), this); }
// The list holds raw pointers, so a destroyed component must leave it; erasing one already gone
// does nothing.
RenderSettings::~RenderSettings() { std::erase(enabledSettings(), this); }

// With a scene's settings enabled, then a layout's, this gives the layout's; once that is
// disabled, the scene's again.
const RenderSettings& RenderSettings::current() {
  static const RenderSettings defaults;
  return enabledSettings().empty() ? defaults : *enabledSettings().back();
}

}  // namespace eng
