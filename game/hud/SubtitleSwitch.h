#pragma once
// Shows its object's canvas group only while the player's subtitles setting is on (the
// cutscene caption bar); a change of the setting shows or hides it on the next frame.
#include "engine/runtime/Behaviour.h"

namespace eng {
class CanvasGroup;
}

class SubtitleSwitch : public eng::Behaviour {
 public:
  void onWake() override;
  void onFrame() override;

 private:
  eng::Ref<eng::CanvasGroup> group_;
};
