#include "menus/GunSelection.h"

#include <algorithm>

#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Advertising.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/LoadingBar.h"
#include "menus/MainMenuControllerScript.h"
#include "progress/SavedProgress.h"

ENG_COMPONENT(GunSelection);
ENG_OPERATION(GunSelection, loadpreviousscene);
ENG_OPERATION(GunSelection, Nextscene);

namespace {
constexpr int kGameplaySceneOffset = 2;
}  // namespace

void GunSelection::fields(eng::FieldVisitor& v) {
  v("loadingSlider", loadingSlider);
  v("loadingText", loadingText);
  v("Loadingimg", Loadingimg);
  v("NoPricePannel", NoPricePannel);
  v("TotalPrice", TotalPrice);
  v("TotalPriceText", TotalPriceText);
}

void GunSelection::onFirstFrame() {
  mainmenuscenebool = false;
  eng::time().setScale(1);
  if (!GunInstance) {
    GunInstance.reset(this);
  } else if (GunInstance.get() != this) {
    scene().destroy(object());
  }
  eng::prefs().setInt("Weapon1", 1);
  TotalPrice = progress::readCoins();
  eng::prefs().setInt(progress::kCoinsKey, TotalPrice);
  if (TotalPriceText) TotalPriceText->text = eng::text::decimal(TotalPrice);
}

void GunSelection::loadpreviousscene() {
  mainmenuscenebool = true;
  eng::SceneManager::get().loadScene("MainMenu");
}

void GunSelection::Nextscene() {
  eng::ads::show(eng::ads::Placement::Interstitial);
  eng::ads::hide(eng::ads::Placement::Banner);
  eng::ads::show(eng::ads::Placement::Rectangle);
  eng::time().setScale(1);
  if (Loadingimg) Loadingimg->setActive(true);
  startRoutine(loadLevel(), "loadLevel");
}

eng::Routine GunSelection::loadLevel() {
  co_await eng::nextFrame();
  co_await fillLoadingBar(eng::SceneManager::get().loadSceneAsync(MainMenuControllerScript::GameEnviroment + kGameplaySceneOffset),
                          loadingSlider, loadingText);
}
