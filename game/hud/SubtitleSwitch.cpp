/*
 * Polls the subtitle setting every frame and applies it as the alpha of its object's canvas group.
 */
#include "hud/SubtitleSwitch.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "progress/PlayerSettings.h"

ENG_COMPONENT(SubtitleSwitch);

void SubtitleSwitch::onWake() {
  group_.reset(object().getComponent<eng::CanvasGroup>());
  if (!group_) eng::log::warnOnce("SubtitleSwitch: its object has no CanvasGroup to show or hide");
  // Applied straight away, so the group does not wait for its first frame.
  onFrame();
}

void SubtitleSwitch::onFrame() {
  if (eng::CanvasGroup* g = group_.get()) g->alpha = PlayerSettings::subtitles() ? 1.0f : 0.0f;
}
