/*
 * Turns the detail and preset buttons into stored graphics preferences and shows the result. A
 * click reaches StepDetail or ChoosePreset, which write through store, apply the saved options and
 * call refresh. The page keeps no copy of the current values: refresh reads them from the
 * preferences again. Values are compared as strings, even those stored as integers, and a preset's
 * values belong to the details by position, so both lists must keep the same order.
 */
#include "menus/GraphicsPage.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/OptionsMenuController.h"

ENG_COMPONENT(GraphicsPage);
ENG_OPERATION(GraphicsPage, StepDetail);
ENG_OPERATION(GraphicsPage, ChoosePreset);

void GraphicsDetail::fields(eng::FieldVisitor& v) {
  v("Name", Name);
  v("Key", Key);
  v("Text", Text);
  v("Default", Default);
  v("Values", Values);
  v("Labels", Labels);
}

void GraphicsPreset::fields(eng::FieldVisitor& v) {
  v("Name", Name);
  v("Label", Label);
  v("Values", Values);
}

void GraphicsPage::fields(eng::FieldVisitor& v) {
  v("Details", Details);
  v("Presets", Presets);
  v("PresetText", PresetText);
  v("CustomLabel", CustomLabel);
  v("DefaultPreset", DefaultPreset);
  v("PresetColor", PresetColor);
  v("ChosenPresetColor", ChosenPresetColor);
}

namespace {

eng::Button* buttonAt(eng::SceneObject& page, const std::string& name) {
  eng::Transform* t = page.transform().find(name);
  eng::Button* b = t ? t->object().getComponent<eng::Button>() : nullptr;
  if (!b) eng::log::warnOnce("GraphicsPage: no button \"" + name + "\"");
  return b;
}

}  // namespace

void GraphicsPage::onWake() {
  for (const GraphicsDetail& d : Details)
    if (eng::Button* b = buttonAt(object(), d.Name)) {
      // The listener copies the name and looks the detail up at click time, so it holds no pointer
      // into Details.
      const std::string name = d.Name;
      b->onClick.addListener([this, name] { StepDetail(name); });
    }
  for (const GraphicsPreset& p : Presets)
    if (eng::Button* b = buttonAt(object(), p.Name)) {
      const std::string name = p.Name;
      b->onClick.addListener([this, name] { ChoosePreset(name); });
    }
}

void GraphicsPage::onEnabled() { refresh(); }

std::string GraphicsPage::stored(const GraphicsDetail& d) const {
  eng::Prefs& p = eng::prefs();
  if (!p.hasKey(d.Key)) return d.Default;
  // Integers come back as plain decimals, so Values must be written that way: a stored 4 matches
  // "4" but not "04".
  return d.Text ? p.getString(d.Key, d.Default) : std::to_string(p.getInt(d.Key, 0));
}

void GraphicsPage::store(const GraphicsDetail& d, const std::string& value) {
  if (d.Text) {
    eng::prefs().setString(d.Key, value);
    return;
  }
  int n = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  // The whole text must be a number: "2x" stops at the x and empty text is an error. Either way
  // the old value stays stored.
  if (error != std::errc() || end != value.data() + value.size()) {
    eng::log::warnOnce("GraphicsPage: \"" + value + "\" is not a whole number for " + d.Key);
    return;
  }
  eng::prefs().setInt(d.Key, n);
}

void GraphicsPage::StepDetail(const std::string& name) {
  auto d = std::find_if(Details.begin(), Details.end(), [&](const GraphicsDetail& x) { return x.Name == name; });
  if (d == Details.end() || d->Values.empty()) return;
  auto at = std::find(d->Values.begin(), d->Values.end(), stored(*d));
  // With values 0, 2, 4 a stored 2 steps to 4 and a stored 4 wraps to 0. A stored value that is
  // not in the list also goes to the first.
  const std::string next = (at == d->Values.end() || std::next(at) == d->Values.end()) ? d->Values.front() : *std::next(at);
  store(*d, next);
  applySavedGraphicsOptions();
  refresh();
}

void GraphicsPage::ChoosePreset(const std::string& name) {
  auto p = std::find_if(Presets.begin(), Presets.end(), [&](const GraphicsPreset& x) { return x.Name == name; });
  if (p == Presets.end()) return;
  eng::prefs().transaction([&] {
    // Ends with the shorter list: a preset with two values for four details leaves the last two
    // unchanged.
    for (std::size_t i = 0; i < Details.size() && i < p->Values.size(); ++i) store(Details[i], p->Values[i]);
  });
  applySavedGraphicsOptions();
  refresh();
}

// Looks the preset up by name; if none is called DefaultPreset, nothing changes.
void GraphicsPage::ResetPage() { ChoosePreset(DefaultPreset); }

void GraphicsPage::refresh() {
  std::vector<std::string> now;
  for (const GraphicsDetail& d : Details) {
    now.push_back(stored(d));
    const auto at = std::find(d.Values.begin(), d.Values.end(), now.back());
    // For a value not in the list this equals Values.size(), so with no more labels than values
    // the caption falls back to the raw value.
    const auto i = static_cast<std::size_t>(at - d.Values.begin());
    if (eng::Transform* t = object().transform().find(d.Name + "/Caption"))
      if (auto* caption = t->object().getComponent<eng::Text>()) caption->text = i < d.Labels.size() ? d.Labels[i] : now.back();
  }
  std::string chosen;
  for (const GraphicsPreset& p : Presets) {
    // The lengths must agree too, so a preset with fewer values than there are details never
    // matches.
    const bool match = p.Values == now;
    // When several presets match, each gets the chosen colour but the first one supplies the text.
    if (match && chosen.empty()) chosen = p.Label.empty() ? p.Name : p.Label;
    if (eng::Transform* t = object().transform().find(p.Name))
      if (auto* image = t->object().getComponent<eng::Image>()) image->color = match ? ChosenPresetColor : PresetColor;
  }
  if (PresetText) PresetText->text = chosen.empty() ? CustomLabel : chosen;
}
