#pragma once
// One slot of a load screen: its caption is the slot's progress message, and a press loads the
// scene the slot was saved in (the player saver there restores the rest). A slot whose text is
// damaged, or that names a scene outside the build list, shows as damaged and loads nothing.
#include <string>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class LoadSlotsHelper : public eng::Behaviour {
 public:
  std::string SlotKey;
  eng::Ref<eng::Text> ProgressText;
  eng::Ref<eng::Button> _SlotButton;

  /// Caption of a slot that cannot be loaded.
  static constexpr const char* kDamagedCaption = "Damaged save";

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  /// Shows the slot's caption again (the load screen calls it when it opens).
  void RefreshSlot();
  /// Loads the slot's scene; nothing when the slot is empty or damaged.
  void LoadSlot();
  /// The slot holds a save that can be loaded.
  bool loadable() const;
  /// The slot has a save, but it cannot be loaded.
  bool damaged() const;
};

/// True when `text` is a saved slot's text for `slotKey`: a JSON object whose SlotKey matches.
bool slotTextIsWhole(const std::string& text, const std::string& slotKey);
