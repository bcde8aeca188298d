#pragma once
// The HUD's shared interaction prompt: the "InteractionIcon" group with its "InteractionText",
// used by doors, keys and save points. Showing it hides the crosshair; on touch screens it also
// shows the INTERACT button, which exists only while there is something to interact with. The
// prompt belongs to whoever showed it last: another door or key whose trigger the player also
// stands in cannot hide it.
#include <string_view>

#include "engine/scene/Ref.h"

namespace eng {
class CanvasGroup;
class Component;
class Scene;
class SceneObject;
class Text;
}  // namespace eng
class CrosshairProceduralVantor;

class InteractionPrompt {
 public:
  eng::Ref<eng::CanvasGroup> InteractionIcon;
  eng::Ref<eng::Text> InteractionTextComponent;
  eng::Ref<CrosshairProceduralVantor> _cpm;
  /// The touch INTERACT button (under the mobile controls); may be missing on desktop layouts.
  eng::Ref<eng::SceneObject> InteractButton;

  /// Looks up the HUD objects by name; `owner` names who asks in the one warning given when the
  /// prompt is missing.
  void Find(eng::Scene& scene, std::string_view owner);
  /// Opacity 1, crosshair hidden, the text set; `owner` now holds the prompt.
  void Show(std::string_view text, eng::Component& owner);
  /// Opacity 0, crosshair shown again, unless another owner holds the prompt.
  void Hide(eng::Component& owner);

  /// Who showed the prompt last (empty once it is hidden or its owner is gone).
  static inline eng::Ref<eng::Component> shownBy;
};
