#pragma once
// The controls card: how to play with the input in use (keyboard and mouse, gamepad or touch),
// with the keys and buttons as they are bound now. It shows once, when a level first starts (the
// store remembers it), over the top of the play area without stopping the game, and goes after
// a while or on GOT IT; the pause panel's CONTROLS button shows it again until GOT IT. Each
// sheet's text is content: "{Input}" is the named input's first key, "{Input-}" the first key of
// its negative side, "{Input#}" its first gamepad control.
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

struct ControlsSheet {
  /// "Keyboard", "Gamepad" or "Touch".
  std::string Device;
  std::string Title;
  std::string Text;

  void fields(eng::FieldVisitor& v);
};

class ControlsOverlay : public eng::Behaviour {
 public:
  static constexpr const char* kSeenKey = "settings.controlsOverlaySeen";

  std::vector<ControlsSheet> Sheets;
  /// The card (inactive until shown), its title and its text.
  eng::Ref<eng::SceneObject> Card;
  eng::Ref<eng::Text> TitleText;
  eng::Ref<eng::Text> BodyText;
  /// Unscaled seconds the card stays at the first start (opened from the pause panel it waits).
  float ShowSeconds = 12;
  /// The panels the card makes way for (the pause panel, the settings screen, the level's end);
  /// those up when CONTROLS opens it are hidden until GOT IT.
  std::vector<eng::Ref<eng::SceneObject>> HideWhileShown;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;
  void onFrame() override;

  /// Shows the card for the input in use until GOT IT (the pause panel's CONTROLS).
  void ShowControls();
  /// GOT IT: hides the card (and brings back what it hid).
  void HideControls();
  bool shown() const;
  /// "Keyboard", "Gamepad" or "Touch": the input in use now.
  static std::string deviceInUse();
  /// The sheet's text with its controls filled in.
  std::string fill(const std::string& text) const;

 private:
  void show(bool untilDismissed);

  bool firstStartDue_ = false;
  double shownAt_ = 0;
  bool untilDismissed_ = false;
  std::vector<eng::Ref<eng::SceneObject>> hidden_;
};
