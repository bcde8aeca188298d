#pragma once
// The floating health bar of props, turrets and soldiers: a world-space slider that faces the
// camera, shows up on the first hit, eases towards the owner's health after every hit and removes
// itself once that health is gone. (The zombie's own bar lives in the zombies namespace.)
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Slider;
}
class HealthbarOwner;

class Healthbar : public eng::Behaviour {
 public:
  /// Seconds of one easing run.
  float lerpDuration = 0.2f;
  eng::Ref<eng::Slider> healthSlider;
  eng::Ref<eng::SceneObject> mainCamera;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onFrame() override;
  /// Called by the owner after every hit: starts one easing run (runs may overlap).
  void StartLerp();
  /// One easing run towards the owner's health; removes the bar when the health is gone.
  eng::Routine LerpSlider();

  /// The owner the bar reads (nullptr when it has none or it was destroyed).
  HealthbarOwner* owner() const;

 private:
  /// Keeps the owner pointer from outliving its component.
  eng::Ref<eng::Component> ownerComponent_;
  HealthbarOwner* owner_ = nullptr;
};
