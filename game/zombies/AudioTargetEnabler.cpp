/*
 * Steps through the targets, one per call, and enables the indicator at the same index after
 * switching the others off. All indicators are off from waking until a call finds a target.
 */
#include "zombies/AudioTargetEnabler.h"

ENG_COMPONENT(AudioTargetEnabler);
ENG_OPERATION(AudioTargetEnabler, EnableTarget);
ENG_OPERATION(AudioTargetEnabler, DisableAllIndicators);

void AudioTargetEnabler::fields(eng::FieldVisitor& v) {
  v("_targets", _targets);
  v("Indicators", Indicators);
}

void AudioTargetEnabler::onWake() { DisableAllIndicators(); }

void AudioTargetEnabler::DisableAllIndicators() {
  for (const auto& indicator : Indicators)
    if (indicator) indicator->setEnabled(false);
}

void AudioTargetEnabler::EnableTarget() {
  const int count = static_cast<int>(_targets.size());
  // With three targets the calls fire 1, 2, 0, 1. An empty list gives index 0, which the next
  // check rejects.
  i = i < count - 1 ? i + 1 : 0;
  if (i >= count) return;
  AudioTarget* target = _targets[static_cast<std::size_t>(i)].get();
  if (!target) return;
  target->EnableAudioTarget();
  DisableAllIndicators();
  if (i < static_cast<int>(Indicators.size()))
    if (zombies::SimpleRotation* indicator = Indicators[static_cast<std::size_t>(i)].get()) indicator->setEnabled(true);
}
