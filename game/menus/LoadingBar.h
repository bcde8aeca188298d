#pragma once
// The menus' loading bar: a scene loads in the background while a slider fills at a fixed pace,
// and the scene may activate only once the load has reached 0.9 and the bar is full. The bar
// therefore shows for at least 1 / kLoadingBarRate seconds of game time however fast the load is,
// and a slower load activates as soon as it is ready.
#include <memory>
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"

namespace eng {
class AsyncLoad;
class Slider;
class Text;
}  // namespace eng

/// Share of the bar filled per second of game time.
inline constexpr float kLoadingBarRate = 0.1f;
/// Load progress from which a held-back load has finished loading and waits to activate.
inline constexpr float kLoadReadyProgress = 0.9f;

/// The percentage caption for a bar at `value` (0 to 1): "<size=35>42%</size>".
std::string loadingBarText(float value);

/// Holds `load` back, logs its progress, then once per frame (starting at once) fills `slider`,
/// writes its percentage into `text` and lets the scene activate when it is ready and the bar is
/// full; ends when the load is done. Without a slider nothing holds the scene back.
eng::Routine fillLoadingBar(std::shared_ptr<eng::AsyncLoad> load, eng::Ref<eng::Slider> slider, eng::Ref<eng::Text> text);
