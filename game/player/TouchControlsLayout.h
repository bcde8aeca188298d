#pragma once
// Lays the on-screen controls out as the player set them: the size and opacity of the settings,
// the left-handed mirror (the stick on the right, look and fire on the left), and each control's
// own move, size and fade from the layout editor. It sits on the controls rig; every child of the
// rig is a control. It remembers the designed layout when it wakes and lays the rig out again
// whenever the settings or the layout change, so a change shows at once.
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "progress/PlayerSettings.h"
#include "progress/TouchLayout.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class TouchControlsLayout : public eng::Behaviour {
 public:
  /// Controls the left-handed layout leaves where they are (those beside the HUD's own panels).
  std::vector<std::string> KeepInPlace;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  /// While the rig is up, the layout editor can work on it.
  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;

  /// Lays the rig out for these settings and this layout (the editor previews with it).
  void apply(const PlayerSettings::Values& settings, const std::vector<TouchLayout::Control>& layout);
  /// True when the control is mirrored in this handedness.
  bool mirrored(const std::string& name, bool leftHanded) const;
  /// The rig's controls by name, in order.
  std::vector<std::string> controlNames() const;
  /// The control's rectangle, or null.
  eng::RectTransform* control(const std::string& name) const;

 private:
  struct Part {
    eng::Ref<eng::RectTransform> rect;
    eng::Vec2 position{0}, size{0};
  };
  struct Label {
    eng::Ref<eng::Text> text;
    float fontSize = 0;
  };
  struct Designed {
    std::string name;
    eng::Ref<eng::RectTransform> rect;
    eng::Vec2 anchorMin{0}, anchorMax{0}, pivot{0}, position{0}, size{0};
    std::vector<Part> parts;
    std::vector<Label> labels;
  };
  void layOut(const Designed& d, bool mirrored, float scale, const TouchLayout::Control& own, float opacity) const;

  std::vector<Designed> designed_;
  int settingsSeen_ = -1, layoutSeen_ = -1;
};
