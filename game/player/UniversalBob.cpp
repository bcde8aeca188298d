/*
 * Samples one looping curve at two stored phases to give a horizontal and a vertical offset;
 * Initialize() must set the loop length first, or the phases never wrap.
 */
#include "player/UniversalBob.h"

#include "engine/core/Time.h"

void UniversalBob::fields(eng::FieldVisitor& v) {
  v("enableBobbing", enableBobbing);
  v("animationCurve", animationCurve);
  v("bobStates", bobStates);
}

eng::Curve UniversalBob::defaultCurve() {
  return eng::Curve({{0, 0, 0, 0, true}, {0.5f, 1.5f, 0, 0, true}, {1.5f, -1.5f, 0, 0, true}, {2, 0, 0, 0, true}});
}

void UniversalBob::Initialize() { curveTime = animationCurve.lastKeyTime(); }

eng::Vec3 UniversalBob::Offset(float speed, const BobState& bob) {
  // An entry without an interval would advance the phase without bound.
  const float step = bob.interval != 0 ? eng::time().delta() * speed / bob.interval : 0;
  x += step;
  // The vertical phase gets an extra factor of speed: a delta of 0.02, speed 4 and interval 2 make
  // step 0.04, so x advances by 0.04 and y by 0.16.
  y += step * speed;
  if (x > curveTime) x -= curveTime;
  if (y > curveTime) y -= curveTime;
  return {animationCurve.evaluate(x) * bob.horizontalFactor, animationCurve.evaluate(y) * bob.verticalFactor, 0};
}
