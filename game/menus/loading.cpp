#include "menus/loading.h"

#include "engine/data/TypeRegistry.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/LoadingBar.h"

ENG_COMPONENT(loading);

void loading::fields(eng::FieldVisitor& v) {
  v("loadingSlider", loadingSlider);
  v("loadingText", loadingText);
}

void loading::onFirstFrame() { startRoutine(loadNextScene(), "loadNextScene"); }

eng::Routine loading::loadNextScene() {
  // One frame first, so the screen is drawn before the load starts.
  co_await eng::nextFrame();
  co_await fillLoadingBar(eng::SceneManager::get().loadSceneAsync(kNextScene), loadingSlider, loadingText);
}
