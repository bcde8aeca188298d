#pragma once
// The infinite-ammunition power-up's state (stand-in: what the ammunition manager reads).

class InfiniteAmmo {
 public:
  float InfiniteAmmoDuration = 10;
  bool isActive = false;
  int powerupCount = 0;
};
