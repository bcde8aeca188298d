#pragma once
// Gives a character from a scene or template file its procedural skeleton: when loaded (or, for
// one added in code, when it wakes) it builds the bones of `kind` under its object, unless they
// are there already (a clone copies them).
#include <string>

#include "engine/anim/SkeletonDesc.h"
#include "engine/scene/Component.h"

namespace eng {

class ProceduralSkeleton : public Component {
 public:
  /// "Humanoid" or "Quadruped".
  std::string kind = "Humanoid";
  Color skin = SkeletonStyle::zombie().skin;
  Color top = SkeletonStyle::zombie().top;
  Color bottom = SkeletonStyle::zombie().bottom;
  Color feet = SkeletonStyle::zombie().feet;

  void fields(FieldVisitor& v) override;
  void onLoaded() override;
  void onWake() override;
  /// Builds the bones now if they are missing; logs and does nothing for an unknown kind.
  void build();
  /// The skeleton description `kind` names, nullptr when unknown.
  const SkeletonDesc* desc() const;
};

}  // namespace eng
