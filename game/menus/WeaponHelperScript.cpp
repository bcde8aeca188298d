/*
 * Lists the gun's menu data for the field visitor; there is no behaviour beyond that.
 */
#include "menus/WeaponHelperScript.h"

#include "engine/data/TypeRegistry.h"

ENG_COMPONENT(WeaponHelperScript);

void WeaponHelperScript::fields(eng::FieldVisitor& v) {
  v("MMCS", MMCS);
  v("isFree", isFree);
  v("WeaponName", WeaponName);
  v("WeaponDescription", WeaponDescription);
  v("WeaponID", WeaponID);
  v("WeaponPrice", WeaponPrice);
}
