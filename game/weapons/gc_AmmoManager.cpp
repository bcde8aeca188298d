/*
 * Keeps working copies of the magazine and reserve counts for the weapon in hand and mirrors them
 * to the on-screen texts and the firearm's own shooting record. Initialize loads the counts from
 * that record, and each shot or refill writes them back, so a firearm made current again resumes
 * where it stopped. onFrame decides when a reload starts and ReloadCurrentWeapon starts its sound
 * and motion, but the counts change only once ReloadAmmo runs. Equip motions are counted
 * separately and hold off reloads while one is running.
 */
#include "weapons/gc_AmmoManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/data/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Inventory.h"
#include "items/PowerupsManager.h"
#include "player/VantorFPSController.h"
#include "player/gc_StateManager.h"
#include "weapons/WeaponProceduralVantor.h"
#include "weapons/WeaponShooter.h"

ENG_COMPONENT(gc_AmmoManager);
ENG_OPERATION(gc_AmmoManager, ReloadCurrentWeapon);
ENG_OPERATION(gc_AmmoManager, SetAmmoUI);

namespace {
// Returns null when either the object or the component is missing, so the references filled from
// it may be empty and are tested before each use.
template <class T>
T* findNamed(std::string_view name) {
  eng::SceneObject* o = eng::scene().find(name);
  T* c = o ? o->getComponent<T>() : nullptr;
  if (!c) eng::log::warnOnce(fmt::format("gc_AmmoManager: no \"{}\" on the heads-up display", name));
  return c;
}

// The separator is drawn fainter than the counts it stands between.
constexpr float kSeparatorAlpha = 0.7f;

// The colour arrives by value and only its alpha is replaced, so the label keeps the tint it was
// given in the scene.
void setAlpha(eng::Text* label, eng::Color colour, float alpha) {
  if (!label) return;
  colour.a = alpha;
  label->color = colour;
}
}  // namespace

// currentShooter_ and equipMotions_ are left out because they are runtime state, set by Initialize
// and by the equip motion calls.
void gc_AmmoManager::fields(eng::FieldVisitor& v) {
  v("currentWeaponImage", currentWeaponImage);
  v("currentWeaponCurrentAmmoText", currentWeaponCurrentAmmoText);
  v("currentWeaponTotalAmmoText", currentWeaponTotalAmmoText);
  v("currentWeaponAmmoSeparator", currentWeaponAmmoSeparator);
  v("WeaponHUD", WeaponHUD);
  v("_currentWeapon", _currentWeapon);
  v("currentWeaponCurrentAmmo", currentWeaponCurrentAmmo);
  v("currentWeaponCapacity", currentWeaponCapacity);
  v("currentWeaponTotalAmmo", currentWeaponTotalAmmo);
  v("isReloading", isReloading);
  v("isEquipping", isEquipping);
  v("isThrowing", isThrowing);
}

// The widgets are looked up by name, and the result replaces whatever the references held before,
// even when nothing was found.
void gc_AmmoManager::onWake() {
  Instance.reset(this);
  currentWeaponImage.reset(findNamed<eng::Image>("CurrentWeaponImage"));
  currentWeaponCurrentAmmoText.reset(findNamed<eng::Text>("currentWeaponCurrentAmmoText"));
  currentWeaponTotalAmmoText.reset(findNamed<eng::Text>("currentWeaponTotalAmmoText"));
  currentWeaponAmmoSeparator.reset(findNamed<eng::Text>("currentWeaponAmmoSeparator"));
  WeaponHUD.reset(findNamed<eng::CanvasGroup>("WeaponHUD"));
}

// The pointer leads into the shooter component, so fetch it again for each write and do not keep
// it beyond the component's life.
Shoot* gc_AmmoManager::currentWeaponShooterProperties() const {
  return currentShooter_ ? &currentShooter_->shooterProperties : nullptr;
}

// The kind of weapon is read from its motion component; a weapon without one does not count as a
// firearm and ignores the reload key.
bool gc_AmmoManager::currentIsFirearm() const {
  const auto* motion = _currentWeapon ? _currentWeapon->getComponent<WeaponProceduralVantor>() : nullptr;
  return motion && motion->weaponType == ::WeaponType::Shooter;
}

void gc_AmmoManager::Initialize(eng::SceneObject& currentWeapon, const eng::AssetRef<eng::Sprite>& UIIcon) {
  const eng::Color magazineColour = currentWeaponCurrentAmmoText ? currentWeaponCurrentAmmoText->color : eng::Color();
  const eng::Color reserveColour = currentWeaponTotalAmmoText ? currentWeaponTotalAmmoText->color : eng::Color();
  const eng::Color separatorColour = currentWeaponAmmoSeparator ? currentWeaponAmmoSeparator->color : eng::Color();
  _currentWeapon.reset(&currentWeapon);
  if (currentWeaponImage) currentWeaponImage->sprite = UIIcon;
  if (WeaponHUD) WeaponHUD->alpha = 1;

  const auto* motion = currentWeapon.getComponent<WeaponProceduralVantor>();
  if (!motion) return;
  if (motion->weaponType == ::WeaponType::Shooter) {
    // The counts are copied out of the record, which stays the lasting store. With 12 rounds
    // loaded and 90 in reserve, the texts read 12 and 90.
    if (auto* shooter = currentWeapon.getComponent<WeaponShooter>()) {
      currentShooter_.reset(shooter);
      currentWeaponTotalAmmo = shooter->shooterProperties.totalAmmo;
      currentWeaponCapacity = shooter->shooterProperties.ammoCapacity;
      currentWeaponCurrentAmmo = shooter->shooterProperties.currentAmmo;
      SetAmmoUI();
    }
    setAlpha(currentWeaponCurrentAmmoText.get(), magazineColour, 1);
    setAlpha(currentWeaponTotalAmmoText.get(), reserveColour, 1);
    setAlpha(currentWeaponAmmoSeparator.get(), separatorColour, kSeparatorAlpha);
  } else if (motion->weaponType == ::WeaponType::Melee) {
    // A blade hides the texts through their alpha and leaves the objects active; the next firearm
    // raises the alpha again. The counts and currentShooter_ both stay those of the last firearm,
    // so they still belong together.
    setAlpha(currentWeaponCurrentAmmoText.get(), magazineColour, 0);
    setAlpha(currentWeaponTotalAmmoText.get(), reserveColour, 0);
    setAlpha(currentWeaponAmmoSeparator.get(), separatorColour, 0);
  }
}

// Nothing refreshes the texts per frame, so code that changes a count must call this afterwards.
void gc_AmmoManager::SetAmmoUI() {
  if (currentWeaponCurrentAmmoText) currentWeaponCurrentAmmoText->text = eng::text::decimal(currentWeaponCurrentAmmo);
  if (currentWeaponTotalAmmoText) currentWeaponTotalAmmoText->text = eng::text::decimal(currentWeaponTotalAmmo);
}

// A return of 0 has two meanings: the magazine was already empty and nothing changed, or the last
// round was just used (1 becomes 0).
int gc_AmmoManager::ReduceAmmo() {
  if (currentWeaponCurrentAmmo < 1) return 0;
  const PowerupsManager* powerups = PowerupsManager::Instance.get();
  // Infinite ammunition only skips the subtraction. The check above still applies, so an empty
  // magazine cannot fire even then.
  if (!(powerups && powerups->_InfiniteAmmo.isActive)) --currentWeaponCurrentAmmo;
  if (Shoot* record = currentWeaponShooterProperties()) record->currentAmmo = currentWeaponCurrentAmmo;
  SetAmmoUI();
  return currentWeaponCurrentAmmo;
}

// This is no plain getter: it takes the rounds out of the reserve, and the caller must store the
// result. With capacity 30, 12 loaded and 10 in reserve it takes min(18, 10) = 10, leaves the
// reserve at 0 and returns 22. Calling it twice without storing the result would charge the
// reserve twice.
int gc_AmmoManager::GetCurrentAmmo() {
  if (currentWeaponCurrentAmmo == currentWeaponCapacity) return currentWeaponCurrentAmmo;
  const int taken = std::min(currentWeaponCapacity - currentWeaponCurrentAmmo, currentWeaponTotalAmmo);
  currentWeaponTotalAmmo -= taken;
  if (Shoot* record = currentWeaponShooterProperties()) record->totalAmmo = currentWeaponTotalAmmo;
  return currentWeaponCurrentAmmo + taken;
}

// GetCurrentAmmo has already written the reserve to the record, so only the magazine is written
// here. With an empty reserve the count stays as it was.
int gc_AmmoManager::ReloadAmmo() {
  currentWeaponCurrentAmmo = GetCurrentAmmo();
  if (Shoot* record = currentWeaponShooterProperties()) record->currentAmmo = currentWeaponCurrentAmmo;
  SetAmmoUI();
  return currentWeaponCurrentAmmo;
}

void gc_AmmoManager::onFrame() {
  if (!_currentWeapon || isEquipping) return;
  const Inventory* inventory = Inventory::Instance.get();
  if (inventory && inventory->inventoryIsOpen) return;
  // With no reserve there is nothing to load, so neither the key nor an empty magazine starts a
  // reload.
  if (currentWeaponTotalAmmo == 0) return;
  VantorFPSController* player = VantorFPSController::Instance.get();
  if (player && player->Inputs.reloadInput && !isReloading && currentWeaponCurrentAmmo != currentWeaponCapacity &&
      currentIsFirearm()) {
    ReloadCurrentWeapon();
    return;
  }
  gc_StateManager* states = gc_StateManager::Instance.get();
  // Firing on an empty magazine reloads without the key. The state leaves Firing first, so this
  // branch is not entered again on the next frame unless something sets Firing once more.
  if (states && states->currentWeaponState == WeaponState::Firing && currentWeaponCurrentAmmo < 1) {
    states->currentWeaponState = WeaponState::Reloading;
    if (!isReloading) ReloadCurrentWeapon();
  }
}

// The key request is cleared before the checks, so a press that is refused during an equip motion
// does not stay pending and start a reload later.
void gc_AmmoManager::ReloadCurrentWeapon() {
  if (VantorFPSController* player = VantorFPSController::Instance.get()) player->Inputs.reloadInput = false;
  if (isEquipping || !_currentWeapon) return;
  if (const auto* shooter = _currentWeapon->getComponent<WeaponShooter>())
    if (!shooter->weaponSoundProperties.reloadSound.empty())
      eng::AudioSource::playClipAtPoint(shooter->weaponSoundProperties.reloadSound, _currentWeapon->transform().position());
  // The magazine refills when the reload motion has played to its end (ProceduralReload); a
  // weapon without a motion refills at once.
  if (auto* motion = _currentWeapon->getComponent<WeaponProceduralVantor>())
    motion->StartProceduralReloadVantor(*_currentWeapon);
  else
    ReloadAmmo();
}

// Equip motions can overlap, so they are counted. After two starts and one end the count is 1 and
// isEquipping stays true.
void gc_AmmoManager::beginEquipMotion() {
  ++equipMotions_;
  isEquipping = true;
}

// An end without a start is ignored. A count of -1 would make two later overlapping motions look
// finished as soon as the first one ended.
void gc_AmmoManager::endEquipMotion() {
  if (equipMotions_ > 0) --equipMotions_;
  isEquipping = equipMotions_ > 0;
}
