#pragma once
// The crosshair of the heads-up display: it widens with the player's movement, flashes red while
// firing and hides while aiming, in the inventory, during a throw, for melee weapons and once the
// player is dead.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "player/PlayerStates.h"
#include "weapons/WeaponState.h"

namespace eng {
class RectTransform;
}

class CrosshairProceduralVantor : public eng::Behaviour {
 public:
  /// Size factor for movement and firing.
  float scalingFactor = 0.2f;
  /// Seconds of each size change.
  float cooldown = 0.1f;
  /// The crosshair's size before its first frame.
  eng::Vec2 defWidthHeight{0};
  bool disableCrosshair = false;
  eng::Ref<eng::RectTransform> rectTransform;
  PlayerStates lastPlayerState = PlayerStates::Idle;
  WeaponState lastWeaponState = WeaponState::Idle;

  /// Size factors of the movement states on top of scalingFactor.
  static constexpr float kWalkFactor = 1.25f;
  static constexpr float kRunFactor = 2;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onPhysicsStep() override;

  void AnimateCrosshairViaPlayer();
  void AnimateCrosshairViaWeapon();
  /// Colours every image of the crosshair and eases its size to `to` over `cooldown` seconds.
  eng::Routine tweenScale(eng::Vec2 to, eng::Color c);

 private:
  void setAlpha(float a);
  void startSizeChange(eng::Vec2 to, eng::Color c);
};
