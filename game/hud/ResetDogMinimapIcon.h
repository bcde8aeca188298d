#pragma once
// On a zombie dog: its minimap icon (the fifth child) is enlarged 1.5 s after the start, since
// the dog's own scale shrinks what it carries.
#include "engine/runtime/Behaviour.h"

class ResetDogMinimapIcon : public eng::Behaviour {
 public:
  static constexpr double kDelay = 1.5;
  static constexpr int kIconChild = 4;
  static constexpr float kIconScale = 5;

  void onFirstFrame() override;
  void ResetIconSize();
};
