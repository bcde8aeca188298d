#pragma once
// Fires a list of noises one after another, each with its spinning indicator (a demonstrator
// connected to a control or event in the scene).
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "zombies/AudioTarget.h"
#include "zombies/SimpleRotation.h"

class AudioTargetEnabler : public eng::Behaviour {
 public:
  std::vector<eng::Ref<AudioTarget>> _targets;
  std::vector<eng::Ref<zombies::SimpleRotation>> Indicators;
  int i = 0;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  /// Fires the next target of the list (the index advances before use and wraps to 0).
  void EnableTarget();
  void DisableAllIndicators();
};
