/*
 * Drives a loading bar as a coroutine that advances a slider once per frame and decides when the
 * loaded scene may activate.
 */
#include "menus/LoadingBar.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/services/AsyncLoad.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {
constexpr double kPercent = 100;
}  // namespace

std::string loadingBarText(float value) { return "<size=35>" + eng::text::noDecimals(value * kPercent) + "%</size>"; }

eng::Routine fillLoadingBar(std::shared_ptr<eng::AsyncLoad> load, eng::Ref<eng::Slider> slider, eng::Ref<eng::Text> text) {
  load->allowSceneActivation = false;
  eng::log::info("Pro :" + eng::text::general(load->progress()));
  while (!load->isDone()) {
    float value = 1;
    if (slider) {
      // The slider clamps to its maximum, so the bar stops when full.
      slider->setValue(slider->value() + eng::time().delta() * kLoadingBarRate);
      value = slider->value();
    }
    if (text) text->text = loadingBarText(value);
    // At 0.1 per second an empty bar needs 10 s, so a load ready after 3 s waits 7 more. Without a
    // slider, value stays 1 and only the load's progress counts.
    if (load->progress() >= kLoadReadyProgress && value >= 1) load->allowSceneActivation = true;
    co_await eng::nextFrame();
  }
}
