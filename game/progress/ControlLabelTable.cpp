/*
 * Turns a control's name into the text shown to the player. controlLabel finds the scene's table
 * through its template and asks it for the label; without a table or a matching row, the name is
 * shown in capitals.
 */
#include "progress/ControlLabelTable.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

ENG_COMPONENT(ControlLabelTable);

void ControlLabel::fields(eng::FieldVisitor& v) {
  v("Control", Control);
  v("Label", Label);
}

void ControlLabelTable::fields(eng::FieldVisitor& v) { v("Labels", Labels); }

namespace {
std::string upper(std::string s) {
  // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
}  // namespace

std::string ControlLabelTable::label(const std::string& control) const {
  // Names must match exactly, including case, and the first matching row wins over later
  // duplicates.
  for (const ControlLabel& l : Labels)
    if (l.Control == control) return l.Label;
  return upper(control);
}

const ControlLabelTable* ControlLabelTable::of(eng::Scene& scene) {
  eng::SceneObject* t = scene.templateObject(kTemplate);
  // A missing template and a template without this component both end as null, so callers must
  // handle it.
  const ControlLabelTable* table = t ? t->getComponent<ControlLabelTable>() : nullptr;
  if (!table) eng::log::warnOnce(std::string("No control labels (template \"") + kTemplate + "\"); controls show their names");
  return table;
}

std::string controlLabel(eng::Scene& scene, const std::string& control) {
  const ControlLabelTable* table = ControlLabelTable::of(scene);
  return table ? table->label(control) : upper(control);
}
