#pragma once
// The zombie's floating health bar: a world-space slider that faces the camera and glides to the
// health after each hit. (The world's bar for props, turrets and soldiers shares the name, so
// this one lives in the zombies namespace.)
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Slider;
}
class MorviZombieHealth;
class MorviZombieStateManager;

namespace zombies {

class Healthbar : public eng::Behaviour {
 public:
  float lerpDuration = 0.2f;
  eng::Ref<eng::Slider> healthSlider;
  /// The health shown: the zombie's health object, found when the bar starts.
  MorviZombieHealth* health = nullptr;
  eng::Ref<eng::SceneObject> mainCamera;

  /// Seconds `HideHealthBar` takes to fade the bar out.
  static constexpr float kHideDuration = 0.15f;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onFrame() override;
  /// Shows the bar and glides the slider to the current health; removes the bar at 0 or below.
  eng::Routine LerpSlider();
  /// Fades the bar's group out.
  eng::Routine HideHealthBar();

 private:
  /// Keeps `health` from outliving its state manager.
  eng::Ref<MorviZombieStateManager> owner_;
  MorviZombieHealth* liveHealth() const;
  void setGroupAlpha(float alpha);
};

}  // namespace zombies
