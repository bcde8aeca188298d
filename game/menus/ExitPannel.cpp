/*
 * Runs the quit dialog by switching its panel and the ads around it: opening trades the banner for
 * the rectangle, No reverses that and also asks for an interstitial, and Yes flushes the
 * preferences before it requests the quit.
 */
#include "menus/ExitPannel.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Advertising.h"
#include "engine/services/Device.h"
#include "engine/services/Prefs.h"

ENG_COMPONENT(ExitPannel);
ENG_OPERATION(ExitPannel, OnExitClick);
ENG_OPERATION(ExitPannel, No);
ENG_OPERATION(ExitPannel, Yes);

void ExitPannel::fields(eng::FieldVisitor& v) {
  v("countffff", countffff);
  v("ExitPanel", ExitPanel);
}

void ExitPannel::OnExitClick() {
  ++countffff;
  eng::ads::show(eng::ads::Placement::Rectangle);
  eng::ads::hide(eng::ads::Placement::Banner);
  // The panel is optional; without one the ads still change.
  if (ExitPanel) ExitPanel->setActive(true);
}

void ExitPannel::No() {
  if (ExitPanel) ExitPanel->setActive(false);
  eng::ads::hide(eng::ads::Placement::Rectangle);
  eng::ads::show(eng::ads::Placement::Interstitial);
  eng::ads::show(eng::ads::Placement::Banner);
}

void ExitPannel::Yes() {
  eng::prefs().flush();
  eng::device::quit();
}
