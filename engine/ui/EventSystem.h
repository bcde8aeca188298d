#pragma once
// The scene's switch for widget input and its current selection. While every event system of
// the scene is disabled, pointers reach no widget (presses in progress are released). A scene
// without one routes pointer events all the same.
#include <vector>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {

class SceneObject;

class EventSystem : public Behaviour {
 public:
  EventSystem();
  ~EventSystem() override;

  /// Selected when the event system first runs.
  Ref<SceneObject> firstSelected;
  /// Pixels a pressed pointer must move before a drag begins.
  float dragThreshold = 5;
  /// The keyboard and the pad move the selection and press widgets (UiNavigator); off where
  /// the same keys play the game.
  bool navigation = false;

  /// The selected object (nullptr when none).
  SceneObject* selected() const { return selected_.get(); }
  void select(SceneObject* o) { selected_.reset(o); }

  /// The first enabled event system (nullptr when none).
  static EventSystem* current();
  /// True unless event systems exist (woken at least once) and none is enabled and active.
  static bool inputAllowed();

  void onWake() override;
  void fields(FieldVisitor& v) override;

 private:
  Ref<SceneObject> selected_;
};

}  // namespace eng
