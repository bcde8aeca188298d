/*
 * Makes a noise as a trigger sphere parented to this object, either shortly after the start or on
 * request. Each call gets its own sphere and its own shrink routine, so noises can overlap. Once
 * its life is over, the sphere is renamed, retagged and moved to another layer instead of being
 * destroyed.
 */
#include "zombies/AudioTarget.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "zombies/ZombieConventions.h"

ENG_COMPONENT(AudioTarget);
ENG_OPERATION(AudioTarget, EnableAudioTarget);

void AudioTarget::fields(eng::FieldVisitor& v) {
  v("enableAtStart", enableAtStart);
  v("clipToPlay", clipToPlay);
  v("AudioRange", AudioRange);
}

void AudioTarget::onFirstFrame() { startRoutine(startUp(), "AudioTargetStart"); }

eng::Routine AudioTarget::startUp() {
  co_await eng::seconds(kStartDelay);
  if (enableAtStart) EnableAudioTarget();
}

void AudioTarget::EnableAudioTarget() {
  eng::SceneObject& noise = scene().create("AwarenessTrigger", &transform());
  noise.transform().setLocalPosition(eng::Vec3(0));
  auto& sphere = noise.addComponent<eng::SphereCollider>();
  sphere.setRadius(AudioRange);
  sphere.setTrigger(true);
  noise.setLayer(zombies::layerNamed("AwarenessTrigger"));
  noise.tag = "AwarenessTrigger";
  if (clipToPlay) eng::AudioSource::playClipAtPoint(clipToPlay, transform().position());
  startRoutine(shrink(eng::Ref<eng::SphereCollider>(&sphere)), "AudioTargetShrink");
}

eng::Routine AudioTarget::shrink(eng::Ref<eng::SphereCollider> sphere) {
  float et = 0;
  for (;;) {
    // The sphere is looked up again on every frame because it can be destroyed while the routine
    // waits.
    eng::SphereCollider* s = sphere.get();
    if (!s) co_return;
    if (et >= zombies::kNoiseLifetime) {
      eng::SceneObject& spot = s->object();
      spot.name = "Destination";
      spot.tag = "Destination";
      spot.setLayer(zombies::layerNamed("Destination"));
      co_return;
    }
    // Each step starts from the present radius, so the shrinking compounds: a quarter of the way
    // through the life, a radius of 4 becomes 3 within that one frame.
    s->setRadius(eng::mathx::lerp(s->radius(), 0.0f, et / zombies::kNoiseLifetime));
    et += eng::time().delta();
    co_await eng::nextFrame();
  }
}
