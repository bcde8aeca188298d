/*
 * Moves one weapon's placement between its scene object, this entry and the preference store. The
 * scene pose is captured once as the fallback, and SetWeaponTransform then puts either the stored
 * or the captured pose into the entry's working fields. It does not touch the object itself, so
 * the caller has to apply the result. SetAmmo separately copies the entry's ammunition into the
 * weapon's shooter behaviour.
 */
#include "weapons/WeaponClassification.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/services/Prefs.h"
#include "weapons/WeaponPlacementKeys.h"
#include "weapons/WeaponProceduralVantor.h"
#include "weapons/WeaponShooter.h"

namespace {
std::string vectorText(eng::Vec3 v) {
  return "(" + eng::text::fixed(v.x, 1) + ", " + eng::text::fixed(v.y, 1) + ", " + eng::text::fixed(v.z, 1) + ")";
}
}  // namespace

void WeaponClassification::fields(eng::FieldVisitor& v) {
  v("isAvailable", isAvailable);
  v("WeaponObject", WeaponObject);
  v("WeaponType", WeaponType);
  v("Ammo", Ammo);
  v("Capacity", Capacity);
  v("CurrentAmmo", CurrentAmmo);
  v("WeaponName", WeaponName);
  v("UIIcon", UIIcon);
  v("Weapon_ID", Weapon_ID);
  v("WeaponPosition", WeaponPosition);
  v("WeaponRotation", WeaponRotation);
  v("WeaponScale", WeaponScale);
  v("originalWeaponPosition", originalWeaponPosition);
  v("originalWeaponRotation", originalWeaponRotation);
  v("originalWeaponScale", originalWeaponScale);
  v("hasSetPositions", hasSetPositions);
}

void WeaponClassification::InitializeOriginalValues() {
  // A second call must not capture again: by then the weapon may be swayed or lowered, and that
  // pose would replace the real resting one.
  if (hasSetPositions || !WeaponObject) return;
  const eng::Transform& t = WeaponObject->transform();
  originalWeaponPosition = t.localPosition();
  originalWeaponRotation = t.localEulerAngles();
  originalWeaponScale = t.localScale();
  hasSetPositions = true;
}

void WeaponClassification::SaveWeaponTransform() {
  if (!WeaponObject) return;
  const eng::Transform& t = WeaponObject->transform();
  const eng::Vec3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
  // The order must match kPlacementKeyPrefixes, which SetWeaponTransform follows too: index 3 is
  // the rotation's x in both.
  const float values[] = {p.x, p.y, p.z, r.x, r.y, r.z, s.x, s.y, s.z};
  eng::Prefs& store = eng::prefs();
  for (std::size_t i = 0; i < weapons::kPlacementKeyPrefixes.size(); ++i)
    store.setFloat(weapons::placementKey(weapons::kPlacementKeyPrefixes[i], WeaponName), values[i]);
}

// Needs the captured originals and the final WeaponName first, because the fallback copies the
// originals and the keys are built from the name.
void WeaponClassification::SetWeaponTransform() {
  eng::Prefs& store = eng::prefs();
  if (!store.hasKey(weapons::placementKey("PosX_", WeaponName))) {
    WeaponPosition = originalWeaponPosition;
    WeaponRotation = originalWeaponRotation;
    WeaponScale = originalWeaponScale;
    return;
  }
  float values[9];
  for (std::size_t i = 0; i < weapons::kPlacementKeyPrefixes.size(); ++i)
    values[i] = store.getFloat(weapons::placementKey(weapons::kPlacementKeyPrefixes[i], WeaponName), 0);
  WeaponPosition = {values[0], values[1], values[2]};
  WeaponRotation = {values[3], values[4], values[5]};
  WeaponScale = {values[6], values[7], values[8]};
  eng::log::info("WeaponRotation" + vectorText(WeaponRotation));
}

void WeaponClassification::SetAmmo() {
  if (!WeaponObject) return;
  const auto* motion = WeaponObject->getComponent<WeaponProceduralVantor>();
  if (!motion || motion->weaponType != ::WeaponType::Shooter) return;
  auto* shooter = WeaponObject->getComponent<WeaponShooter>();
  if (!shooter) return;
  shooter->shooterProperties.totalAmmo = Ammo;
  shooter->shooterProperties.ammoCapacity = Capacity;
  // With a Capacity of 15, a CurrentAmmo of 0 loads 15 rounds and a CurrentAmmo of 4 loads 4.
  shooter->shooterProperties.currentAmmo = CurrentAmmo == 0 ? Capacity : CurrentAmmo;
}
