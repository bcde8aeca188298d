/*
 * Brackets a reload animation: entry saves the soldier's state and sets Reload, exit refills and
 * restores it.
 */
#include "shooterai/ShooterAI_ReloadToggle.h"

#include "engine/anim/Animator.h"
#include "shooterai/ShooterAIStateManager.h"

ENG_STATE_BEHAVIOUR(ShooterAI_ReloadToggle);

void ShooterAI_ReloadToggle::onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  if (auto* soldier = animator.object().getComponent<ShooterAIStateManager>()) {
    // Saved before the change: a soldier in Firing stores Firing, enters Reload and returns to
    // Firing on exit.
    cacheState = soldier->currentShooterState;
    soldier->setState(ShooterAIStates::Reload);
  }
  animator.setBool("isReloading", true);
}

void ShooterAI_ReloadToggle::onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  // A soldier that died while reloading stays dead (setState keeps `Die`).
  if (auto* soldier = animator.object().getComponent<ShooterAIStateManager>()) {
    // cacheAmmo holds the ammunition the weapon was initialised with.
    soldier->WeaponBehaviour.Ammo = soldier->WeaponBehaviour.cacheAmmo;
    soldier->setState(cacheState);
  }
  animator.setBool("isReloading", false);
}
