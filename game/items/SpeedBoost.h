#pragma once
// The speed-boost power-up's state (stand-in: what the locomotion reads).

class SpeedBoost {
 public:
  float SpeedBoostAmount = 5;
  float SpeedBoostDuration = 10;
  bool isActive = false;
  int powerupCount = 0;
};
