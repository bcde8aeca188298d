#pragma once
// Fades and switches input for a whole branch of widgets. Nested groups multiply their alpha and
// combine their flags, unless a group ignores its parents.
#include "engine/scene/Component.h"

namespace eng {

class SceneObject;

class CanvasGroup : public Component {
 public:
  /// Opacity of everything below, 0..1.
  float alpha = 1;
  /// Buttons, toggles and sliders below react to the pointer.
  bool interactable = true;
  /// Widgets below can be hit by the pointer (false lets it pass through to what lies behind).
  bool blocksRaycasts = true;
  /// Start afresh instead of combining with the groups above.
  bool ignoreParentGroups = false;

  void fields(FieldVisitor& v) override;
};

/// What the canvas groups at and above an object allow.
struct GroupEffect {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

/// Combines every enabled group on `o` and its ancestors.
GroupEffect groupEffectOf(const SceneObject& o);

}  // namespace eng
