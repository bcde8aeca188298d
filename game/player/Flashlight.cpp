/*
 * Keeps a light's enabled state in step with isOn. The input goes through Toggle and Toggle
 * through SetOn, so the flag and the light change in one place.
 */
#include "player/Flashlight.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"

ENG_COMPONENT(Flashlight);
ENG_OPERATION(Flashlight, Toggle);
ENG_OPERATION(Flashlight, SetOn);

void Flashlight::fields(eng::FieldVisitor& v) {
  v("Beam", Beam);
  v("isOn", isOn);
  v("ToggleSound", ToggleSound);
}

void Flashlight::onFirstFrame() {
  if (!Beam)
    eng::log::error("Flashlight on \"" + object().name + "\": its Beam names no light; the flashlight does nothing");
  // Brings the light in line with the scene's isOn; calling SetOn rather than Toggle keeps the
  // start silent.
  SetOn(isOn);
}

void Flashlight::onFrame() {
  if (eng::input().known(kInput) && eng::input().buttonDown(kInput)) Toggle();
}

void Flashlight::Toggle() {
  SetOn(!isOn);
  if (ToggleSound)
    if (auto* source = object().getComponent<eng::AudioSource>()) source->playOneShot(ToggleSound);
}

void Flashlight::SetOn(bool on) {
  // Recorded even when Beam names no light.
  isOn = on;
  if (eng::Light* beam = Beam.get()) beam->setEnabled(on);
}
