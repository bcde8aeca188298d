/*
 * Lists the members of the weapon shop's records for the field visitor, from a weapon down to its
 * models and their skins.
 */
#include "menus/WeaponClassificationss.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void PriceofEachGunModel::fields(eng::FieldVisitor& v) {
  v("WeaponObject", WeaponObject);
  v("GunPrice", GunPrice);
}

// The three lists run in parallel: skin 2 takes the third material, the third price and the third
// lock, so insert or remove entries in all of them together.
void Weaponsobjectssprites::fields(eng::FieldVisitor& v) {
  v("GunMaterial", GunMaterial);
  v("Textureprice", Textureprice);
  v("Lock", Lock);
}

void WeaponClassificationss::fields(eng::FieldVisitor& v) {
  v("Weapon", Weapon);
  v("isAvailable", isAvailable);
  v("WeaponPrice", WeaponPrice);
  v("GunLock", GunLock);
  v("WeaponName", WeaponName);
  v("WeaponCount", WeaponCount);
  v("WeaponPannel", WeaponPannel);
  v("TexturesPannel", TexturesPannel);
  v("WeaponObject", WeaponObject);
  v("WeaponsObjectSprites", WeaponsObjectSprites);
}
