#pragma once
// Project-wide settings authored in content/project.json: layers, tags, the layer contact
// matrix, the input axes and buttons, and the scene build list.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class FieldVisitor;

/// One named input axis or button with its bindings (key names as in input/Keys.h).
struct InputBinding {
  std::string name;
  /// "button" (held / pressed) or "axis" (a value in [-1, 1], or a mouse delta).
  std::string kind = "button";
  std::vector<std::string> positive;  // keys or buttons that drive +1 / press
  std::vector<std::string> negative;  // keys that drive -1 (axes only)
  /// For mouse and gamepad axes: "mouse x", "mouse y", "wheel", "leftx", "lefty", "rightx",
  /// "righty", "triggerleft", "triggerright"; empty for key axes.
  std::string source;
  float sensitivity = 1;
  bool invert = false;
  std::vector<std::string> gamepad;   // gamepad buttons that also drive it ("a", "b", "x", ...)

  /// The members as they appear in project.json.
  void fields(FieldVisitor& v);
};

struct ProjectSettings {
  static constexpr int kLayerCount = 32;
  std::array<std::string, kLayerCount> layers{};
  std::vector<std::string> tags;
  /// collides[a] bit b: layers a and b make contacts (symmetric).
  std::array<LayerMask, kLayerCount> collides{};
  std::vector<InputBinding> inputs;
  /// Scene names in build order (position 0 is the first scene).
  std::vector<std::string> buildList;
  /// Folder holding project.json, scenes/, templates/, anim/.
  std::filesystem::path contentDir;

  /// Layer number by name, -1 when unknown.
  int layer(std::string_view name) const;
  /// Mask of the named layers (unknown names are ignored with a warning).
  LayerMask mask(std::initializer_list<std::string_view> names) const;
  const std::string& layerName(int layer) const;
  bool collide(int a, int b) const;
  void setCollide(int a, int b, bool on);
  const InputBinding* input(std::string_view name) const;
  /// Build position of a scene, -1 when absent.
  int buildIndex(std::string_view scene) const;

  /// Defaults used before (or without) project.json: every layer collides with every layer.
  ProjectSettings();
};

/// The process-wide settings (defaults until loadProjectSettings succeeds).
ProjectSettings& project();

/// Loads content/project.json into project(). Returns "" or one error message naming file and line.
std::string loadProjectSettings(const std::filesystem::path& file);

/// The content folder: $ZEDLINE_CONTENT, else the one compiled in, else ./content.
std::filesystem::path contentDir();

}  // namespace eng
