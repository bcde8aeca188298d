#pragma once
// The graphics page of the settings screen: presets (LOW, MEDIUM, HIGH) and the details they set
// (texture quality, anti-aliasing, shadows, vertical sync), each a button that steps through its
// values. They are the save-slot menu's graphics options: the same "KSX_" keys of the store,
// applied to the renderer at once (applySavedGraphicsOptions). The values, their labels and the
// presets are content.
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "menus/SettingsPage.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

/// One detail: the row's button (a child of the page with a "Caption" text) and its store key.
struct GraphicsDetail {
  std::string Name;
  std::string Key;
  /// Stored as a string (else as an integer).
  bool Text = false;
  std::string Default;
  std::vector<std::string> Values;
  std::vector<std::string> Labels;

  void fields(eng::FieldVisitor& v);
};

/// A preset: its button (a child of the page) and a value for each detail, in their order.
struct GraphicsPreset {
  std::string Name;
  /// Shown as the chosen preset.
  std::string Label;
  std::vector<std::string> Values;

  void fields(eng::FieldVisitor& v);
};

class GraphicsPage : public eng::Behaviour, public SettingsPage {
 public:
  std::vector<GraphicsDetail> Details;
  std::vector<GraphicsPreset> Presets;
  /// Which preset the details make, or CustomLabel.
  eng::Ref<eng::Text> PresetText;
  std::string CustomLabel = "CUSTOM";
  /// The preset the defaults make (RESET).
  std::string DefaultPreset = "High";
  eng::Color PresetColor{0.17f, 0.21f, 0.15f, 1};
  eng::Color ChosenPresetColor{0.45f, 0.4f, 0.2f, 1};

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onEnabled() override;
  void ResetPage() override;

  /// Steps the detail to its next value (after the last: the first), saves and applies it.
  void StepDetail(const std::string& name);
  /// Saves and applies every value of the preset.
  void ChoosePreset(const std::string& name);
  /// The stored value of a detail (its default when none is stored).
  std::string stored(const GraphicsDetail& d) const;

 private:
  void store(const GraphicsDetail& d, const std::string& value);
  void refresh();
};
