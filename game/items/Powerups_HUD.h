#pragma once
// A power-up's timer bar: fades in, runs its slider down to zero while the fill turns red, then
// fades out, ends the kind's effect and goes away.
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/Sprite.h"
#include "items/PowerupType.h"

namespace eng {
class CanvasGroup;
class Image;
class Slider;
}  // namespace eng

class Powerups_HUD : public eng::Behaviour {
 public:
  /// Seconds the bar takes to fade in or out.
  static constexpr float kFadeDuration = 0.5f;
  /// Seconds between the slider reaching zero and the end of the effect.
  static constexpr float kEndPause = 0.1f;
  /// Seconds the bar stays after the effect has ended.
  static constexpr float kDestroyDelay = 0.1f;

  PowerupType _PowerupType = PowerupType::Healthkit;
  eng::Ref<eng::Slider> durationSlider;
  eng::Ref<eng::Image> Icon;
  float duration = 0;
  eng::Ref<eng::Image> FillImage;
  eng::Ref<eng::CanvasGroup> _CanvasGroup;

  void fields(eng::FieldVisitor& v) override;

  /// Starts the bar for `type`'s effect of `duration` seconds (called by the manager).
  void Initialize(float duration, const eng::AssetRef<eng::Sprite>& icon, PowerupType type);
  /// Moves the bar's opacity from its current value to `a` over kFadeDuration.
  eng::Routine LerpAlpha(float a);
  /// Runs the slider down over `duration`, then ends the effect.
  eng::Routine LerpSlider();
  /// Switches the kind's effect off and unlocks its slot.
  void DisableActiveStatus();
};
