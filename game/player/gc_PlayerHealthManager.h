#pragma once
// The health display: the health bar and the damage bar trailing it, and the fade of the play
// HUD when the player dies.
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng

class gc_PlayerHealthManager : public eng::Behaviour {
 public:
  /// Seconds the display waits at level start before filling the bars.
  static constexpr float kStartDelay = 0.5f;
  /// Seconds the health bar takes to reach its value.
  static constexpr float kHealthLerpDuration = 3;

  int currentHealth = 0;
  int maximumHealth = 0;
  float damageLerpDuration = 0.2f;
  eng::Ref<eng::Image> HealthSlider;
  eng::Ref<eng::Image> DamageSlider;
  static inline eng::Ref<gc_PlayerHealthManager> Instance;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;

  /// Empties both bars and fills them up to currHealth of maxHealth.
  void Initialize(int maxHealth, int currHealth);
  /// Shows a new health: the health bar drops, then the damage bar follows it.
  void LerpSliders(int newHealth);
  eng::Routine LerpHealthSlider(bool delay);
  eng::Routine LerpDamageSlider(float fillAmt);
  /// Fades the groups out one per frame in turn, over about a second.
  eng::Routine hideUI(std::vector<eng::CanvasGroup*> cg);
  /// Fades out the play HUD and opens the game-over screen.
  void DisableUI();

  /// currentHealth as a bar fill, 0..1 (0 without a maximum).
  float healthFill() const;
};
