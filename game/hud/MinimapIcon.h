#pragma once
// One kind of minimap icon: which objects get it (by tag, or a soldier's side) and how it looks.
#include <string>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"

struct MinimapIcon {
  /// Tag of the objects that get this icon, or "ShooterAI-Companion" / "ShooterAI-Enemy" for the
  /// soldiers of one side.
  std::string Tag = "MorviZombie";
  eng::Color minimapIconColor = eng::Color::white();
  /// Uniform scale of the icon.
  float iconScale = 1;

  void fields(eng::FieldVisitor& v) {
    v("Tag", Tag);
    v("minimapIconColor", minimapIconColor);
    v("iconScale", iconScale);
  }
};
