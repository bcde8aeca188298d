/*
 * Builds a row per action from a template and rebinds controls by waiting for a press. A click
 * enters Capture, which fills capture_ and turns menu navigation off; onFrame then polls the input
 * until a control or Escape arrives and calls finish, the one place that clears capture_, restores
 * navigation and rebinds. Row numbers index both Actions and rows_, so Actions must keep its size
 * and order after onWake.
 */
#include "menus/BindingsPage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "progress/ControlLabelTable.h"

ENG_COMPONENT(BindingsPage);
ENG_OPERATION(BindingsPage, ResetBindings);

void BindingsPage::fields(eng::FieldVisitor& v) {
  v("Actions", Actions);
  v("RowTemplate", RowTemplate);
  v("RowsPath", RowsPath);
  v("Status", Status);
  v("WaitingForKey", WaitingForKey);
  v("WaitingForPad", WaitingForPad);
  v("SwappedMessage", SwappedMessage);
  v("UnboundLabel", UnboundLabel);
  v("FixedPadLabel", FixedPadLabel);
}

namespace {

// Null when the button or its caption is absent; the row's reference is then empty and refresh
// skips it.
eng::Text* captionOf(eng::SceneObject& row, const char* button) {
  eng::Transform* t = row.transform().find(std::string(button) + "/Caption");
  return t ? t->object().getComponent<eng::Text>() : nullptr;
}

}  // namespace

void BindingsPage::onWake() {
  eng::Transform* rows = object().transform().find(RowsPath);
  eng::SceneObject* tmpl = scene().templateObject(RowTemplate);
  if (!rows || !tmpl) {
    eng::log::warnOnce(fmt::format("BindingsPage: no \"{}\" or no row template \"{}\", the page stays empty", RowsPath, RowTemplate));
    return;
  }
  for (std::size_t i = 0; i < Actions.size(); ++i) {
    eng::CloneOptions at;
    at.parent = rows;
    eng::SceneObject& row = scene().clone(*tmpl, at);
    row.name = Actions[i].Label;
    if (eng::Transform* t = row.transform().find("Label"))
      if (auto* text = t->object().getComponent<eng::Text>()) text->text = Actions[i].Label;
    const int index = static_cast<int>(i);
    for (const auto& [name, pad] : {std::pair{"Key", false}, std::pair{"Pad", true}}) {
      eng::Transform* t = row.transform().find(name);
      auto* button = t ? t->object().getComponent<eng::Button>() : nullptr;
      if (!button) continue;
      // The pad button of such an action stays visible but cannot be pressed, and caption gives it
      // FixedPadLabel.
      if (pad && !Actions[i].Gamepad) button->interactable = false;
      // The listener keeps copies of index and isPad, because the loop's own variables are gone
      // when a click arrives.
      const bool isPad = pad;
      button->onClick.addListener([this, index, isPad] { Capture(index, isPad); });
    }
    rows_.push_back({eng::Ref<eng::Text>(captionOf(row, "Key")), eng::Ref<eng::Text>(captionOf(row, "Pad"))});
  }
}

void BindingsPage::onEnabled() {
  say("");
  refresh();
}

// Leaving the page in the middle of a capture drops the wait, so navigation does not stay off.
void BindingsPage::onDisabled() { finish(std::nullopt); }

ControlBindings::Slot BindingsPage::slot(int row, bool pad) const {
  const RebindableAction& a = Actions.at(static_cast<std::size_t>(row));
  // Negative matters for the keyboard only: it picks which half of the input the key drives, while
  // the pad slot is the same either way.
  if (pad) return {a.Input, eng::BindingPart::Gamepad};
  return {a.Input, a.Negative ? eng::BindingPart::Negative : eng::BindingPart::Positive};
}

// For the pad, rows without a gamepad control are left out, so a position in this list can be
// lower than the row number; finish converts it back.
std::vector<ControlBindings::Slot> BindingsPage::slots(bool pad) const {
  std::vector<ControlBindings::Slot> out;
  for (std::size_t i = 0; i < Actions.size(); ++i)
    if (!pad || Actions[i].Gamepad) out.push_back(slot(static_cast<int>(i), pad));
  return out;
}

std::string BindingsPage::label(const std::string& control) const { return controlLabel(scene(), control); }

std::string BindingsPage::caption(int row, bool pad) const {
  if (pad && !Actions.at(static_cast<std::size_t>(row)).Gamepad) return FixedPadLabel;
  // A slot may hold several controls; the caption shows the first.
  const std::vector<std::string> bound = ControlBindings::controls(slot(row, pad));
  return bound.empty() ? UnboundLabel : label(bound.front());
}

void BindingsPage::refresh() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].key) rows_[i].key->text = caption(static_cast<int>(i), false);
    if (rows_[i].pad) rows_[i].pad->text = caption(static_cast<int>(i), true);
  }
}

void BindingsPage::say(const std::string& text) {
  if (Status) Status->text = text;
}

void BindingsPage::Capture(int row, bool pad) {
  if (row < 0 || row >= static_cast<int>(Actions.size())) return;
  if (pad && !Actions[static_cast<std::size_t>(row)].Gamepad) return;
  // Ends a wait on another row first. Without this, navigationWas would record the false set by
  // that earlier capture, and navigation would never come back on.
  finish(std::nullopt);
  // The keyboard must not move the selection (or press Escape's button) while a key is awaited.
  eng::EventSystem* es = eng::EventSystem::current();
  capture_ = Waiting{row, pad, eng::time().frame(), es && es->navigation};
  ControlBindings::captureStarted();
  if (es) es->navigation = false;
  Row& r = rows_.at(static_cast<std::size_t>(row));
  if (eng::Text* t = (pad ? r.pad : r.key).get()) t->text = "...";
  say(pad ? WaitingForPad : WaitingForKey);
}

std::optional<std::string> BindingsPage::pressedControl(bool pad, bool& cancelled) const {
  const eng::Input& in = eng::input();
  const eng::Key key = in.anyKeyDown();
  // Escape is read from the keyboard for pad captures too, and it returns before the key is looked
  // at, so it cannot be bound here.
  cancelled = key == eng::Key::Escape;
  if (cancelled) return std::nullopt;
  if (!pad) {
    if (key != eng::Key::None) return std::string(eng::keyName(key));
    return std::nullopt;
  }
  // A button wins over a trigger when both go down in the same frame; Count stands for no press.
  if (const eng::PadButton b = in.anyPadButtonDown(); b != eng::PadButton::Count) return std::string(eng::padButtonName(b));
  if (const eng::PadAxis a = in.anyTriggerDown(); a != eng::PadAxis::Count) return std::string(eng::padAxisName(a));
  return std::nullopt;
}

void BindingsPage::onFrame() {
  // The press that chose the row (Enter, a click) happened this frame: wait for the next one.
  if (!capture_ || eng::time().frame() == capture_->startFrame) return;
  bool cancelled = false;
  const std::optional<std::string> control = pressedControl(capture_->pad, cancelled);
  if (control || cancelled) finish(control);
}

void BindingsPage::finish(const std::optional<std::string>& control) {
  if (!capture_) return;
  // Copied before the reset, since the row and the earlier navigation state are still needed
  // below.
  const Waiting w = *capture_;
  capture_.reset();
  ControlBindings::captureEnded();
  if (eng::EventSystem* es = eng::EventSystem::current()) es->navigation = w.navigationWas;
  // Clears the prompt before the rebind, so that a swap message set further down stays visible.
  say("");
  if (control) {
    const std::vector<ControlBindings::Slot> all = slots(w.pad);
    const ControlBindings::Rebound r = ControlBindings::rebind(slot(w.row, w.pad), *control, all);
    if (r.takenFrom >= 0) {
      // Index into the slots of this kind, back to the row it belongs to.
      int row = -1;
      // Pad example: of three actions the second has no gamepad control, so the list holds rows 0
      // and 2. With takenFrom 1, seen becomes 0 at row 0, stays 0 at row 1 and becomes 1 at row 2,
      // which gives row 2. For keys, seen equals i.
      for (int i = 0, seen = -1; i < static_cast<int>(Actions.size()); ++i)
        if ((!w.pad || Actions[static_cast<std::size_t>(i)].Gamepad) && ++seen == r.takenFrom) row = i;
      const std::string other = row >= 0 ? Actions[static_cast<std::size_t>(row)].Label : std::string();
      say(fmt::format(fmt::runtime(SwappedMessage), label(*control), other, r.given.empty() ? UnboundLabel : label(r.given)));
    }
  }
  // Needed after a cancel as well: it replaces the "..." on the awaited button with the old
  // caption.
  refresh();
}

void BindingsPage::ResetBindings() {
  finish(std::nullopt);
  ControlBindings::reset();
  say("");
  refresh();
}
