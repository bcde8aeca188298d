/*
 * Edits a working copy of the layout, layout_, which Open loads, drags and sliders change, and
 * preview applies to the rig at once. Changes set dirty_, and Commit writes the copy out only when
 * that is set. The frames call Select, MoveBy and Commit, while the sliders are polled in onFrame.
 * Open and close are a pair: the panels Open hides are shown again by close, also when the editor
 * is disabled.
 */
#include "hud/TouchLayoutEditor.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/TouchControlHandle.h"
#include "player/TouchControlsLayout.h"

ENG_COMPONENT(TouchLayoutEditor);
ENG_OPERATION(TouchLayoutEditor, Open);
ENG_OPERATION(TouchLayoutEditor, Done);
ENG_OPERATION(TouchLayoutEditor, ResetLayout);

void TouchLayoutEditor::fields(eng::FieldVisitor& v) {
  v("Bar", Bar);
  v("SelectedName", SelectedName);
  v("SizeSlider", SizeSlider);
  v("OpacitySlider", OpacitySlider);
  v("HandleTemplate", HandleTemplate);
  v("HandleColor", HandleColor);
  v("SelectedHandleColor", SelectedHandleColor);
  v("HideWhileEditing", HideWhileEditing);
  v("ReturnTo", ReturnTo);
  v("LabelChild", LabelChild);
}

void TouchLayoutEditor::onWake() {
  if (Bar) Bar->setActive(false);
  if (SizeSlider) {
    SizeSlider->minValue = TouchLayout::kMinSize;
    SizeSlider->maxValue = TouchLayout::kMaxSize;
  }
  if (OpacitySlider) {
    OpacitySlider->minValue = TouchLayout::kMinAlpha;
    OpacitySlider->maxValue = TouchLayout::kMaxAlpha;
  }
}

void TouchLayoutEditor::onFrame() {
  // Polled before the open_ test, since a request has to reach a closed editor.
  if (TouchLayout::takeEditorRequest()) Open();
  if (!open_ || selected_.empty()) return;
  TouchLayout::Control& c = entry(selected_);
  // A missing slider reads as the stored value, so it never counts as a change.
  const float size = SizeSlider ? SizeSlider->value() : c.size;
  const float alpha = OpacitySlider ? OpacitySlider->value() : c.alpha;
  if (size != c.size || alpha != c.alpha) {
    c.size = size;
    c.alpha = alpha;
    dirty_ = true;
    preview();
  }
}

// Pending changes are saved and the hidden panels come back, but ReturnTo is left alone.
void TouchLayoutEditor::onDisabled() { close(false); }

void TouchLayoutEditor::Open() {
  if (open_) return;
  if (!rig_) rig_.reset(scene().findObjectOfType<TouchControlsLayout>());
  if (!rig_ || !rig_->isActiveAndEnabled()) {
    eng::log::warnOnce("TouchLayoutEditor: no on-screen controls to edit");
    return;
  }
  open_ = true;
  TouchLayout::setEditing(true);
  settings_ = PlayerSettings::load();
  layout_ = TouchLayout::load();
  makeHandles();
  for (auto& h : handles_)
    if (h) h->object().setActive(true);
  // Only panels that are up now are noted in hidden_, so one that was already off stays off after
  // closing.
  hidden_.clear();
  for (const eng::Ref<eng::SceneObject>& o : HideWhileEditing)
    if (o && o->activeSelf()) {
      o->setActive(false);
      hidden_.push_back(o);
    }
  if (Bar) Bar->setActive(true);
  Select(handles_.empty() ? std::string() : handles_.front()->control);
}

void TouchLayoutEditor::makeHandles() {
  // The frames are made once and reused by later openings.
  if (!handles_.empty() || !rig_) return;
  eng::SceneObject* tmpl = scene().templateObject(HandleTemplate);
  if (!tmpl) {
    eng::log::warnOnce("TouchLayoutEditor: no handle template \"" + HandleTemplate + "\"");
    return;
  }
  for (const std::string& name : rig_->controlNames()) {
    eng::RectTransform* control = rig_->control(name);
    // Only what the player sees can be moved (the look area has no picture).
    if (!control || !control->object().getComponent<eng::Graphic>()) continue;
    // As a child of the control the frame follows its moves, and TouchControlHandle::onDrag counts
    // on this depth: frame, control, rig. It is cloned inactive so that its name and editor are
    // set before Open switches it on.
    eng::CloneOptions at;
    at.parent = &control->transform();
    at.inactive = true;
    eng::SceneObject& frame = scene().clone(*tmpl, at);
    auto* handle = frame.getComponent<TouchControlHandle>();
    if (!handle) handle = &frame.addComponent<TouchControlHandle>();
    handle->control = name;
    handle->editor = this;
    handles_.emplace_back(handle);
  }
}

void TouchLayoutEditor::Done() { close(true); }

void TouchLayoutEditor::close(bool backToScreen) {
  if (!open_) return;
  Commit();
  open_ = false;
  TouchLayout::setEditing(false);
  for (auto& h : handles_)
    if (h) h->object().setActive(false);
  if (Bar) Bar->setActive(false);
  for (eng::Ref<eng::SceneObject>& o : hidden_)
    if (o) o->setActive(true);
  hidden_.clear();
  if (backToScreen && ReturnTo) ReturnTo->setActive(true);
}

// The sliders must be refreshed after the layout is cleared: onFrame would otherwise find their
// old values different from the designed ones and store them again.
void TouchLayoutEditor::ResetLayout() {
  layout_.clear();
  TouchLayout::reset();
  dirty_ = false;
  preview();
  showSelection();
}

// The reference points into layout_, so it holds only until an entry is added or the layout is
// cleared or reloaded.
TouchLayout::Control& TouchLayoutEditor::entry(const std::string& control) {
  for (TouchLayout::Control& c : layout_)
    if (c.name == control) return c;
  layout_.push_back(TouchLayout::find({}, control));
  return layout_.back();
}

// The former control's changes are saved first. The sliders then take the new control's values, or
// onFrame would copy the old ones onto it.
void TouchLayoutEditor::Select(const std::string& control) {
  if (control != selected_) Commit();
  selected_ = control;
  showSelection();
}

void TouchLayoutEditor::showSelection() {
  // Reads through find, not entry, so showing a control adds nothing to layout_.
  const TouchLayout::Control c = TouchLayout::find(layout_, selected_);
  if (SelectedName) SelectedName->text = shownName(selected_);
  if (SizeSlider) SizeSlider->setValueWithoutNotify(c.size);
  if (OpacitySlider) OpacitySlider->setValueWithoutNotify(c.alpha);
  for (auto& h : handles_)
    if (h)
      if (auto* image = h->object().getComponent<eng::Image>())
        image->color = h->control == selected_ ? SelectedHandleColor : HandleColor;
}

std::string TouchLayoutEditor::shownName(const std::string& control) const {
  // The control's own caption when it has one ("FIRE"), else its name in capitals.
  if (eng::RectTransform* r = rig_ ? rig_->control(control) : nullptr)
    if (eng::Transform* label = r->transform().find(LabelChild))
      if (auto* text = label->object().getComponent<eng::Text>(); text && !text->text.empty()) return text->text;
  std::string upper = control;
  // The cast to unsigned char is needed because toupper is undefined for a negative char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// For a mirrored control only x is turned: a drag of (10, 5) is stored as (-10, 5).
void TouchLayoutEditor::MoveBy(const std::string& control, eng::Vec2 delta) {
  if (!open_) return;
  // Moves are kept in the right-handed layout; the mirror turns them round.
  if (rig_ && rig_->mirrored(control, settings_.leftHanded)) delta.x = -delta.x;
  entry(control).offset += delta;
  dirty_ = true;
  preview();
}

// Runs on each release of a frame, so the dirty_ test keeps a press without a move from writing
// anything.
void TouchLayoutEditor::Commit() {
  if (!dirty_) return;
  dirty_ = false;
  TouchLayout::save(layout_);
}

void TouchLayoutEditor::preview() {
  if (TouchControlsLayout* rig = rig_.get()) rig->apply(settings_, layout_);
}
