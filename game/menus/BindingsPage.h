#pragma once
// The controls page of the settings screen: a row per rebindable action with its key and its
// gamepad control. Pressing one waits for the next key (or pad button, or trigger) and binds it;
// Escape gives up. A control another action had is swapped: that action takes the old one, and
// the status line says so. Everything is saved at once and applies from the next frame.
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "menus/RebindableAction.h"
#include "menus/SettingsPage.h"
#include "progress/ControlBindings.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class BindingsPage : public eng::Behaviour, public SettingsPage {
 public:
  std::vector<RebindableAction> Actions;
  /// Template of one row: "Label" (text), "Key" and "Pad" (buttons with a "Caption" text).
  std::string RowTemplate = "BindingRow";
  /// The rows are made under this child.
  std::string RowsPath = "Rows";
  /// The status line.
  eng::Ref<eng::Text> Status;
  std::string WaitingForKey = "PRESS A KEY (ESC: KEEP)";
  std::string WaitingForPad = "PRESS A PAD BUTTON (ESC: KEEP)";
  /// {0} the control, {1} the action that had it, {2} what that action has now.
  std::string SwappedMessage = "{0} WAS ON {1}: {1} NOW USES {2}";
  std::string UnboundLabel = "-";
  std::string FixedPadLabel = "STICK";

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;

  /// Back to the project's controls.
  void ResetBindings();
  void ResetPage() override { ResetBindings(); }
  /// Starts waiting for the control of row `row`, the gamepad one when `pad`.
  void Capture(int row, bool pad);
  /// True while a press is awaited.
  bool capturing() const { return capture_.has_value(); }
  /// The caption a row's key or pad button shows.
  std::string caption(int row, bool pad) const;

 private:
  struct Row {
    eng::Ref<eng::Text> key, pad;
  };
  struct Waiting {
    int row;
    bool pad;
    std::uint64_t startFrame;
    bool navigationWas;
  };
  ControlBindings::Slot slot(int row, bool pad) const;
  std::vector<ControlBindings::Slot> slots(bool pad) const;
  std::string label(const std::string& control) const;
  std::optional<std::string> pressedControl(bool pad, bool& cancelled) const;
  void finish(const std::optional<std::string>& control);
  void refresh();
  void say(const std::string& text);

  std::vector<Row> rows_;
  std::optional<Waiting> capture_;
};
