#pragma once
// The autoplay bot's use of the inventory screen: badly hurt and holding a health kit (or else an
// invincibility), it opens the screen (the inventory key), taps the power-ups tab, taps the slot
// and closes the screen again, one step a frame, the way a player would. The world stands still
// meanwhile.
#include <functional>
#include <string>

#include "app/BotSenses.h"

namespace eng {
class Input;
}

namespace zedline {

class BotMedic {
 public:
  /// Taps the active button named `name`; false when none is on screen.
  using Tap = std::function<bool(const std::string& name)>;

  /// Health under which a stored kit (or invincibility) is used.
  int healBelow = 40;

  /// Plays this frame's step; true while the medic has the inputs (the pilot waits).
  bool step(const BotView& view, eng::Input& input, const Tap& tap);
  void reset() { step_ = Step::Idle; }

 private:
  enum class Step { Idle, OpenPressed, Opened, PageTapped, SlotTapped, ClosePressed };
  Step step_ = Step::Idle;
};

}  // namespace zedline
