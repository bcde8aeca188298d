/*
 * Makes one copy of the flash effect at the barrel and replays it. SpawnMuzzleFlash must come
 * first, since PlayMuzzleFlash does nothing while flash is empty.
 */
#include "weapons/MuzzleFlash.h"

#include "engine/data/ProjectSettings.h"
#include "engine/render/ParticleEffect.h"
#include "weapons/WeaponEffects.h"

void MuzzleFlash::fields(eng::FieldVisitor& v) {
  v("muzzleFlash", muzzleFlash);
  v("muzzleFlashLocation", muzzleFlashLocation);
}

void MuzzleFlash::SpawnMuzzleFlash() {
  if (!muzzleFlash || !muzzleFlashLocation) return;
  eng::CloneOptions opts;
  opts.parent = &muzzleFlashLocation->transform();
  eng::SceneObject& copy = weapons::spawnEffect(*muzzleFlash, opts);
  copy.transform().setLocalPosition(eng::Vec3(0));
  // A negative index means the project has no such layer; the copy then keeps the layers it has.
  if (const int weaponLayer = eng::project().layer("Weapon"); weaponLayer >= 0) {
    copy.setLayer(weaponLayer);
    for (eng::Transform* child : copy.transform().children()) child->object().setLayer(weaponLayer);
  }
  // Kept so that later shots reuse this copy.
  flash.reset(&copy);
}

void MuzzleFlash::PlayMuzzleFlash() {
  if (!flash) return;
  for (eng::ParticleEffect* effect : flash->getComponentsInChildren<eng::ParticleEffect>()) effect->play(false);
}
