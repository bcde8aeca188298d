/*
 * Hands the shooting settings, together with the running state such as the shot timer and
 * ammunition counts, to a field visitor under their own names.
 */
#include "weapons/Shoot.h"

void Shoot::fields(eng::FieldVisitor& v) {
  v("hitMask", hitMask);
  v("ShootRange", ShootRange);
  v("HearRange", HearRange);
  v("fireRate", fireRate);
  v("shakeCamera", shakeCamera);
  v("shakeAmount", shakeAmount);
  v("currentAmmo", currentAmmo);
  v("ammoCapacity", ammoCapacity);
  v("totalAmmo", totalAmmo);
  v("canShoot", canShoot);
  v("_timer", _timer);
  v("ProjectileName", ProjectileName);
  v("ProjectileForce", ProjectileForce);
}
