/*
 * Sizes, colours and hides the crosshair from the player and weapon states, which it polls every
 * physics step. The player half and the weapon half compare those states with the last ones stored
 * to decide when a size change starts. Both start it through the same named routine, so the newest
 * request replaces the one still running. Visibility is separate from size: it is written as the
 * alpha of the canvas group.
 */
#include "weapons/CrosshairProceduralVantor.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/VantorFPSController.h"
#include "player/gc_StateManager.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponProceduralVantor.h"
#include "weapons/gc_AmmoManager.h"

ENG_COMPONENT(CrosshairProceduralVantor);

namespace {
constexpr std::string_view kSizeChange = "tweenScale";
}

void CrosshairProceduralVantor::fields(eng::FieldVisitor& v) {
  v("scalingFactor", scalingFactor);
  v("cooldown", cooldown);
  v("defWidthHeight", defWidthHeight);
  v("disableCrosshair", disableCrosshair);
  v("rectTransform", rectTransform);
  v("lastPlayerState", lastPlayerState);
  v("lastWeaponState", lastWeaponState);
}

// Every later size is a multiple of the one read here, so it has to be taken before a size change
// runs. Storing the current states keeps the first step from seeing a change that never happened.
void CrosshairProceduralVantor::onFirstFrame() {
  rectTransform.reset(object().getComponent<eng::RectTransform>());
  if (rectTransform) defWidthHeight = rectTransform->size();
  if (const gc_StateManager* states = gc_StateManager::Instance.get()) {
    lastPlayerState = states->currentPlayerState;
    lastWeaponState = states->currentWeaponState;
  }
}

void CrosshairProceduralVantor::setAlpha(float a) {
  if (auto* group = object().getComponent<eng::CanvasGroup>()) group->alpha = a;
}

void CrosshairProceduralVantor::onPhysicsStep() {
  if (disableCrosshair) {
    setAlpha(0);
    return;
  }
  // The player half must run first: it notices the end of firing by comparing with
  // lastWeaponState, which the weapon half then overwrites.
  AnimateCrosshairViaPlayer();
  AnimateCrosshairViaWeapon();
}

void CrosshairProceduralVantor::startSizeChange(eng::Vec2 to, eng::Color c) {
  // Two of these routines at once would pull the size towards different targets.
  stopRoutine(kSizeChange);
  startRoutine(tweenScale(to, c), std::string(kSizeChange));
}

void CrosshairProceduralVantor::AnimateCrosshairViaPlayer() {
  const gc_StateManager* states = gc_StateManager::Instance.get();
  if (!states) return;
  if (states->currentPlayerState == lastPlayerState && states->currentWeaponState == lastWeaponState) return;
  // Leaving before the player state is stored means that a move begun while firing still counts as
  // a change afterwards. The first step after firing then gets past both checks and turns the
  // crosshair white again.
  if (states->currentWeaponState == WeaponState::Firing) return;
  lastPlayerState = states->currentPlayerState;
  switch (lastPlayerState) {
    case PlayerStates::Idle: startSizeChange(defWidthHeight, eng::Color::white()); break;
    case PlayerStates::Walking:
    case PlayerStates::Crouching:
      // With scalingFactor 2, a width of 40 becomes 100 here and 160 when running.
      startSizeChange(defWidthHeight * scalingFactor * kWalkFactor, eng::Color::white());
      break;
    case PlayerStates::Running: startSizeChange(defWidthHeight * scalingFactor * kRunFactor, eng::Color::white()); break;
    // No new size in the air, but the state is stored, so the next ground state counts as a
    // change.
    case PlayerStates::Jumping:
    case PlayerStates::Landing: break;
  }
}

void CrosshairProceduralVantor::AnimateCrosshairViaWeapon() {
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
  const eng::SceneObject* weapon = ammo ? ammo->_currentWeapon.get() : nullptr;
  const auto* motion = weapon ? weapon->getComponent<WeaponProceduralVantor>() : nullptr;
  if (!motion || motion->weaponType != ::WeaponType::Shooter) {
    setAlpha(0);
    return;
  }
  const VantorFPSController* player = VantorFPSController::Instance.get();
  const WeaponHandler* handler = player ? player->object().getComponent<WeaponHandler>() : nullptr;
  const bool carries = handler && !handler->Weapons.empty();
  // The death fade lowers the crosshair's group; this step must not raise it over the game-over panel.
  const bool shown = player && !player->Health.isDead && !player->Inputs.ironsightInput && !player->Inputs.inventoryInput &&
                     carries;
  // `ammo` cannot be null here, because the weapon was reached through it.
  setAlpha(shown && !ammo->isThrowing ? 1.0f : 0.0f);

  const gc_StateManager* states = gc_StateManager::Instance.get();
  if (!states || states->currentWeaponState == lastWeaponState) return;
  lastWeaponState = states->currentWeaponState;
  // Only the start of firing is handled here; the way back belongs to AnimateCrosshairViaPlayer.
  if (lastWeaponState == WeaponState::Firing) startSizeChange(defWidthHeight * scalingFactor, eng::Color::red());
}

eng::Routine CrosshairProceduralVantor::tweenScale(eng::Vec2 to, eng::Color c) {
  // Through each object's own image list: a tween started every shot copies no list.
  object().visitTree(true, [&](const eng::SceneObject& o) {
    for (eng::Image* image : o.componentsOfType<eng::Image>()) image->color = c;
    return true;
  });
  for (float e = 0; e < cooldown; e += eng::time().delta()) {
    // The blend starts from the current size, not the initial one, so the steps compound: with a
    // cooldown of 0.1 and frames of 0.025 s the factors are 0, 0.25, 0.5 and 0.75.
    if (rectTransform) rectTransform->setSize(eng::mathx::lerp(rectTransform->size(), to, e / cooldown));
    co_await eng::nextFrame();
  }
}
