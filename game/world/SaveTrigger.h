#pragma once
// A save point: standing in its trigger volume shows the interaction prompt "Save Game"; the
// interact input then opens the save screen with this point's caption. When the game resumes
// here from a slot, its resume events (and those of the points before it) replay what already
// happened.
#include <string>
#include <vector>

#include "engine/data/EventList.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "world/InteractionPrompt.h"

namespace eng {
class Transform;
}

class SaveTrigger : public eng::Behaviour {
 public:
  std::string ProgressMessage;
  std::vector<eng::Ref<SaveTrigger>> PreviousSaveTriggers;
  eng::EventList OnResumeFromHere;
  eng::Ref<eng::Transform> _camera;
  /// The shared prompt (its icon, text and the crosshair it hides).
  InteractionPrompt prompt;
  bool _canInteract = false;

  static constexpr const char* kPromptText = "Save Game";

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onFrame() override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

  void ToggleInteractionText(bool show);
  /// Opens the save screen with this point's caption.
  void OpenSaveUIFromTrigger();
  /// The resume events of every earlier point, in order, then this point's own.
  void RunResumeEvents();
};
