/*
 * Holds four small scene behaviours that share no state of their own. The headshot text places
 * itself on the HUD when enabled, picks one random target, moves towards it every frame and is
 * destroyed after its lifetime. The others jitter a camera around a remembered rest position, stop
 * and restart game time, and override a neck's rotation.
 */
#include "level/Headshot.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"

ENG_COMPONENT(Headshot);
ENG_OPERATION(Headshot, Destroyy);
ENG_COMPONENT(camershakeEffect);
ENG_COMPONENT(Timescalecheck);
ENG_OPERATION(Timescalecheck, timescaleon);
ENG_COMPONENT(TurretSoldierNeckResetter);

void Headshot::fields(eng::FieldVisitor& v) {
  v("parent", parent);
  v("target", target);
  v("speed", speed);
  v("targets", targets);
  v("targetnumber", targetnumber);
}

void Headshot::onEnabled() {
  parent.reset(scene().find("Vantor FPS UI"));
  if (eng::SceneObject* marker = scene().find("transform")) transform().setPosition(marker->transform().position());
  if (parent) {
    transform().setParent(&parent->transform());
    transform().setLocalScale(eng::Vec3(1));
  }
  targets.clear();
  for (eng::SceneObject* t : scene().findAllWithTag("target")) targets.emplace_back(t);
  if (targets.empty()) {
    eng::log::warnOnce("Headshot: no object tagged \"target\" for the headshot text to fly to");
    target.reset();
  } else {
    // The upper bound is exclusive: three targets give 0, 1 or 2, so the index stays inside the
    // list.
    targetnumber = eng::rng().range(0, static_cast<int>(targets.size()));
    target.reset(&targets[static_cast<std::size_t>(targetnumber)]->transform());
  }
  Destroyy();
}

void Headshot::onFrame() {
  // With no tagged target the text stays where it was placed until its lifetime ends.
  if (!target) return;
  transform().setPosition(eng::mathx::moveTowards(transform().position(), target->position(), speed * eng::time().delta()));
}

void Headshot::Destroyy() { scene().destroy(object(), kLifetime); }

void camershakeEffect::fields(eng::FieldVisitor& v) {
  v("camTransform", camTransform);
  v("shakeDuration", shakeDuration);
  v("shakeAmount", shakeAmount);
  v("decreaseFactor", decreaseFactor);
  v("originalPos", originalPos);
}

void camershakeEffect::onWake() {
  if (!camTransform) camTransform.reset(&transform());
}

void camershakeEffect::onEnabled() {
  // The rest position is taken again on every enable; shake offsets are added to it, so they don't
  // accumulate from frame to frame.
  if (camTransform) originalPos = camTransform->localPosition();
}

void camershakeEffect::onFrame() {
  if (!camTransform) return;
  if (shakeDuration > 0) {
    camTransform->setLocalPosition(originalPos + eng::rng().insideUnitSphere() * shakeAmount);
    // decreaseFactor scales the countdown: a duration of 0.5 with a factor of 2 shakes for 0.25
    // seconds.
    shakeDuration -= eng::time().delta() * decreaseFactor;
  } else {
    shakeDuration = 0;
    camTransform->setLocalPosition(originalPos);
  }
}

void Timescalecheck::onEnabled() { eng::time().setScale(0); }
void Timescalecheck::timescaleon() { eng::time().setScale(1); }

void TurretSoldierNeckResetter::fields(eng::FieldVisitor& v) {
  v("NectRotation", NectRotation);
  v("Neck", Neck);
}

void TurretSoldierNeckResetter::onAfterFrame() {
  // Set after the frame's animation, which would otherwise overwrite it.
  if (Neck) Neck->setLocalEulerAngles(NectRotation);
}
