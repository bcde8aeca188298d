#include "menus/StartupServices.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/SceneManager.h"

ENG_COMPONENT(StartupServices);

namespace {

// Fetched ahead so that the menus and levels can show them at once. Rewarded videos are asked
// for when the player picks one.
constexpr eng::ads::Placement kPrepared[] = {
    eng::ads::Placement::Banner,          eng::ads::Placement::Native,
    eng::ads::Placement::Rectangle,       eng::ads::Placement::PauseRectangle,
    eng::ads::Placement::WinLoseRectangle, eng::ads::Placement::Interstitial,
};

}  // namespace

void StartupServices::fields(eng::FieldVisitor& v) {
  v("startEvent", startEvent);
  v("nextScene", nextScene);
}

void StartupServices::onFirstFrame() {
  eng::log::info("Starting the advert and analytics services");
  for (eng::ads::Placement p : kPrepared) eng::ads::request(p);
  // The menus hide and show the banner from here on.
  eng::ads::show(eng::ads::Placement::Banner);
  if (!startEvent.empty()) eng::analytics::event(startEvent);
  eng::SceneManager::get().loadScene(nextScene);
}
