#pragma once
// How controls are shown to the player ("left shift" as "L-SHIFT", "triggerright" as "RT"): one
// table in content (template "ControlLabels"), read by the settings screen's controls page and
// the controls overlay. A control without a row shows its name in capitals.
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

namespace eng {
class Scene;
}

struct ControlLabel {
  std::string Control;
  std::string Label;

  void fields(eng::FieldVisitor& v);
};

class ControlLabelTable : public eng::Component {
 public:
  static constexpr const char* kTemplate = "ControlLabels";

  std::vector<ControlLabel> Labels;

  void fields(eng::FieldVisitor& v) override;
  /// The label of a control.
  std::string label(const std::string& control) const;
  /// The scene's table (from the template; null when it is missing, logged once).
  static const ControlLabelTable* of(eng::Scene& scene);
};

/// The label of a control through the scene's table (capitals without one).
std::string controlLabel(eng::Scene& scene, const std::string& control);
