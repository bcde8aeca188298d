/*
 * Routes each power-up request to the state object of its kind and runs the timer bars that limit
 * the effects. A pickup's values go through InitializePowerup into that object, which raises its
 * count. Consume lets the same object use one up, and a timed kind then comes back through
 * InstantiatePowerupHUD. The bar, or a delayed call when no bar can be made, finally reaches
 * EndEffect, which clears the active flag and unlocks the slot.
 */
#include "items/PowerupsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "items/PowerupStock.h"
#include "items/Powerups_HUD.h"
#include "items/Powerups_Pickup.h"

ENG_COMPONENT(PowerupsManager);

namespace {
// Parent of the timer bars in the HUD.
constexpr std::string_view kPowerupsHUDName = "PowerupsHUD";
// Timer-bar template used when the designer set none.
constexpr std::string_view kTimerBarTemplate = "PowerupTimerBar";
}  // namespace

void PowerupsManager::fields(eng::FieldVisitor& v) {
  v("PowerupsHUD", PowerupsHUD);
  v("PowerupsHUDPrefab", PowerupsHUDPrefab);
  v("_HealthKit", _HealthKit);
  v("_Invincibility", _Invincibility);
  v("_SpeedBoost", _SpeedBoost);
  v("_DamageMultiplier", _DamageMultiplier);
  v("_InfiniteAmmo", _InfiniteAmmo);
}

void PowerupsManager::onWake() {
  // The search result replaces whatever the field held. With no parent found, bars are cloned
  // without one.
  PowerupsHUD.reset(scene().find(kPowerupsHUDName));
  Instance.reset(this);
}

// Only the fields that belong to the kind are read from the pickup; its other values are ignored.
void PowerupsManager::InitializePowerup(PowerupType type, Powerups_Pickup& pickup) {
  switch (type) {
    case PowerupType::Healthkit: _HealthKit.Initialize(pickup.healthAmount); break;
    case PowerupType::Invincibility: _Invincibility.Initialize(pickup.InvincibilityDuration); break;
    case PowerupType::Speedboost: _SpeedBoost.Initialize(pickup.SpeedBoostAmount, pickup.SpeedBoostDuration); break;
    case PowerupType::DamageMultiplier:
      _DamageMultiplier.Initialize(pickup.DamageMultiplierAmount, pickup.DamageMultiplierDuration);
      break;
    case PowerupType::InfiniteAmmo: _InfiniteAmmo.Initialize(pickup.InfiniteAmmoDuration); break;
  }
}

void PowerupsManager::InstantiatePowerupHUD(float duration, const eng::AssetRef<eng::Sprite>& icon, PowerupType type) {
  eng::SceneObject* prefab = PowerupsHUDPrefab ? PowerupsHUDPrefab.get() : scene().templateObject(kTimerBarTemplate);
  // Checking for the component here is what allows the unchecked use of it after cloning. On the
  // fallback path a duration of 10 ends the effect after 10.1 s, the same pause LerpSlider adds
  // once its slider is empty.
  if (!prefab || !prefab->getComponent<Powerups_HUD>()) {
    eng::log::warnOnce("PowerupsManager: no PowerupsHUDPrefab with a Powerups_HUD, power-ups run without a timer bar");
    // Without a bar nothing would end the effect, so end it when the bar would have.
    invoke("EndEffect", duration + Powerups_HUD::kEndPause, [this, type] { EndEffect(type); });
    return;
  }
  eng::CloneOptions at;
  at.parent = PowerupsHUD ? &PowerupsHUD->transform() : nullptr;
  eng::SceneObject& bar = scene().clone(*prefab, at);
  bar.transform().setLocalRotation(eng::kIdentity);
  bar.transform().setLocalPosition({0, 0, 0});
  bar.transform().setLocalScale({1, 1, 1});
  // The clone is switched on before Initialize, which starts the bar's routines.
  bar.setActive(true);
  bar.getComponent<Powerups_HUD>()->Initialize(duration, icon, type);
}

// Each kind checks its own stock and starts its own timer, so no count is tested here.
void PowerupsManager::Consume(PowerupType type) {
  switch (type) {
    case PowerupType::Healthkit: _HealthKit.Consume(); break;
    case PowerupType::Invincibility: _Invincibility.Consume(); break;
    case PowerupType::Speedboost: _SpeedBoost.Consume(); break;
    case PowerupType::DamageMultiplier: _DamageMultiplier.Consume(); break;
    case PowerupType::InfiniteAmmo: _InfiniteAmmo.Consume(); break;
  }
}

void PowerupsManager::EndEffect(PowerupType type) {
  // The slot may already be gone if the last power-up of the kind was used; Release then does
  // nothing, and only the flag changes.
  auto end = [](bool& isActive, eng::Ref<ItemIdentifier_Powerups>& slot) {
    isActive = false;
    PowerupStock::Release(slot);
  };
  switch (type) {
    // A health kit has no running effect to switch off.
    case PowerupType::Healthkit: break;
    case PowerupType::Invincibility: end(_Invincibility.isActive, _Invincibility._InvincibilitySlot); break;
    case PowerupType::Speedboost: end(_SpeedBoost.isActive, _SpeedBoost._SpeedBoostSlot); break;
    case PowerupType::DamageMultiplier: end(_DamageMultiplier.isActive, _DamageMultiplier._DamageMultiplierSlot); break;
    case PowerupType::InfiniteAmmo: end(_InfiniteAmmo.isActive, _InfiniteAmmo._InfiniteAmmoSlot); break;
  }
}

// Returns a reference into the manager's own state, so it must not outlive the manager. Healthkit
// leaves the switch and shares the final return with values outside the enum.
const eng::AssetRef<eng::Sprite>& PowerupsManager::IconOf(PowerupType type) const {
  switch (type) {
    case PowerupType::Invincibility: return _Invincibility.icon;
    case PowerupType::Speedboost: return _SpeedBoost.icon;
    case PowerupType::DamageMultiplier: return _DamageMultiplier.icon;
    case PowerupType::InfiniteAmmo: return _InfiniteAmmo.icon;
    case PowerupType::Healthkit: break;
  }
  return _HealthKit.icon;
}

int PowerupsManager::CountOf(PowerupType type) const {
  switch (type) {
    case PowerupType::Invincibility: return _Invincibility.powerupCount;
    case PowerupType::Speedboost: return _SpeedBoost.powerupCount;
    case PowerupType::DamageMultiplier: return _DamageMultiplier.powerupCount;
    case PowerupType::InfiniteAmmo: return _InfiniteAmmo.powerupCount;
    case PowerupType::Healthkit: break;
  }
  return _HealthKit.powerupCount;
}
