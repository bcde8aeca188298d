#pragma once
// A firearm's shooting settings and its magazine and reserve counts.
#include <string>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"

struct Shoot {
  /// Layers the shot ray can hit (bit n = layer n).
  eng::LayerMask hitMask = 0;
  /// Longest shot ray, metres.
  float ShootRange = 100;
  /// Radius of the player's awareness sensor while firing, metres.
  float HearRange = 20;
  /// Shots per second; at least 1 / fireRate seconds between two shots.
  float fireRate = 10;
  bool shakeCamera = true;
  float shakeAmount = 0.75f;
  int currentAmmo = 0;
  int ammoCapacity = 0;
  int totalAmmo = 0;
  /// The magazine held a bullet at the last trigger check.
  bool canShoot = false;
  /// Seconds since the last shot, advanced every physics step (kept in double, so five steps of
  /// 0.02 s make 0.1 s).
  double _timer = 0;
  /// Pool the projectile comes from.
  std::string ProjectileName = "Bullet";
  float ProjectileForce = 100;

  void fields(eng::FieldVisitor& v);
};
