#pragma once
// The invincibility power-up's state (stand-in: what the player's damage reads).

class Invincibility {
 public:
  float InvincibilityDuration = 10;
  bool isActive = false;
  int powerupCount = 0;
};
