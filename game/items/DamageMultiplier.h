#pragma once
// The damage power-up's state (stand-in: what the hit resolution reads).

class DamageMultiplier {
 public:
  int DamageMultiplierAmount = 2;
  float DamageMultiplierDuration = 10;
  bool isActive = false;
  int powerupCount = 0;
};
