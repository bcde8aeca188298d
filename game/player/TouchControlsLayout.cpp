/*
 * Remembers how each on-screen control was designed and lays it out again when the player's
 * settings or touch layout change. onWake takes the snapshot, onFrame compares revision numbers,
 * and apply works from the snapshot instead of the present rectangles, so repeated changes do not
 * add up.
 */
#include "player/TouchControlsLayout.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/TouchCameraInput.h"

ENG_COMPONENT(TouchControlsLayout);

void TouchControlsLayout::fields(eng::FieldVisitor& v) { v("KeepInPlace", KeepInPlace); }

void TouchControlsLayout::onWake() {
  designed_.clear();
  // Only direct children with a RectTransform count as controls; what lies beneath them is stored
  // as parts and labels.
  for (eng::Transform* child : transform().children()) {
    auto* rect = child->object().getComponent<eng::RectTransform>();
    if (!rect) continue;
    Designed d{child->object().name, eng::Ref<eng::RectTransform>(rect), rect->anchorMin, rect->anchorMax,
               rect->pivot,          rect->anchoredPosition,              rect->sizeDelta};
    child->object().visitTree(true, [&](const eng::SceneObject& o) {
      // The control's own rectangle is already in d and follows different rules in layOut.
      if (&o == &child->object()) return true;
      if (auto* r = o.getComponent<eng::RectTransform>()) d.parts.push_back({eng::Ref<eng::RectTransform>(r), r->anchoredPosition, r->sizeDelta});
      if (auto* t = o.getComponent<eng::Text>()) d.labels.push_back({eng::Ref<eng::Text>(t), t->fontSize});
      return true;
    });
    designed_.push_back(std::move(d));
  }
}

void TouchControlsLayout::onEnabled() { TouchLayout::setEditorAvailable(true); }
void TouchControlsLayout::onDisabled() { TouchLayout::setEditorAvailable(false); }

void TouchControlsLayout::onFrame() {
  if (settingsSeen_ == PlayerSettings::revision() && layoutSeen_ == TouchLayout::revision()) return;
  settingsSeen_ = PlayerSettings::revision();
  layoutSeen_ = TouchLayout::revision();
  apply(PlayerSettings::load(), TouchLayout::load());
}

bool TouchControlsLayout::mirrored(const std::string& name, bool leftHanded) const {
  // Names listed in KeepInPlace stay on their side even in the left-handed layout.
  return leftHanded && std::find(KeepInPlace.begin(), KeepInPlace.end(), name) == KeepInPlace.end();
}

std::vector<std::string> TouchControlsLayout::controlNames() const {
  std::vector<std::string> out;
  for (const Designed& d : designed_) out.push_back(d.name);
  return out;
}

eng::RectTransform* TouchControlsLayout::control(const std::string& name) const {
  for (const Designed& d : designed_)
    if (d.name == name) return d.rect.get();
  return nullptr;
}

void TouchControlsLayout::apply(const PlayerSettings::Values& settings, const std::vector<TouchLayout::Control>& layout) {
  for (const Designed& d : designed_)
    layOut(d, mirrored(d.name, settings.leftHanded), settings.touchControlsScale, TouchLayout::find(layout, d.name),
           settings.touchControlsOpacity);
  // The look area has to swap sides together with the controls, or the stick's finger would also
  // turn the view.
  if (TouchCameraInput* look = TouchCameraInput::Instance.get()) look->LeftHanded = settings.leftHanded;
}

void TouchControlsLayout::layOut(const Designed& d, bool mirrored, float scale, const TouchLayout::Control& own,
                                 float opacity) const {
  eng::RectTransform* r = d.rect.get();
  if (!r) return;
  // Positions grow with the size from the anchored corner, so a bigger rig keeps its gaps.
  const float size = scale * own.size;
  // Only the shared scale moves a control; own.size is left out and own.offset is added unscaled.
  // Position 100, scale 1.5 and offset 20 give 170.
  eng::Vec2 position = d.position * scale + own.offset;
  r->anchorMin = d.anchorMin;
  r->anchorMax = d.anchorMax;
  r->pivot = d.pivot;
  if (mirrored) {
    // Min comes from max and the reverse, so the pair stays ordered: 0 to 0.25 becomes 0.75 to 1.
    r->anchorMin.x = 1 - d.anchorMax.x;
    r->anchorMax.x = 1 - d.anchorMin.x;
    r->pivot.x = 1 - d.pivot.x;
    // The offset is already included, so the player's own shift is mirrored too.
    position.x = -position.x;
  }
  r->anchoredPosition = position;
  r->sizeDelta = d.size * size;
  // Parts take own.size in their positions as well, so the inside of a control keeps its
  // proportions.
  for (const Part& p : d.parts)
    if (eng::RectTransform* pr = p.rect.get()) {
      pr->anchoredPosition = p.position * size;
      pr->sizeDelta = p.size * size;
    }
  for (const Label& l : d.labels)
    if (eng::Text* t = l.text.get()) t->fontSize = l.fontSize * size;
  const float alpha = opacity * own.alpha;
  auto* group = r->object().getComponent<eng::CanvasGroup>();
  // A group is added only when something must be see-through, but an existing one is written each
  // time, so going back to full opacity works.
  if (!group && alpha < 1) group = &r->object().addComponent<eng::CanvasGroup>();
  if (group) group->alpha = alpha;
}
