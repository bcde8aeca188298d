#pragma once
// One slot of the save screen: its caption is the slot's progress message; a press saves the
// player into the slot and captions it with the save point's message.
#include <string>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class PlayerSaver;

class SaveSlotsHelper : public eng::Behaviour {
 public:
  std::string SlotKey;
  eng::Ref<eng::Text> ProgressText;
  eng::Ref<eng::Button> _SlotButton;
  eng::Ref<PlayerSaver> _PlayerSaver;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  /// Saves into the slot (when the scene has a saver) and captions it.
  void SaveSlot();
};
