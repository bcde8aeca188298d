/*
 * Subtracts hits from a counter and answers each with one event list.
 */
#include "weapons/HealthScript.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

ENG_COMPONENT(HealthScript);
ENG_OPERATION(HealthScript, DecreaseHealth);

void HealthScript::fields(eng::FieldVisitor& v) {
  v("OnGetHitEvents", OnGetHitEvents);
  v("OnDeathEvents", OnDeathEvents);
  v("isMainPlayer", isMainPlayer);
  v("Health", Health);
}

void HealthScript::onWake() {
  if (Health < 1 && !isMainPlayer)
    eng::log::warnOnce(fmt::format("HealthScript \"{}\": Health is {} on waking, so its first hit is its death", object().name, Health));
}

void HealthScript::DecreaseHealth(int x) {
  Health -= x;
  // From 10 points, a hit of 9 leaves 1 and runs the hit events, while a hit of 10 leaves 0 and
  // runs the death events.
  if (Health < 1 && !isMainPlayer)
    OnDeathEvents.invoke();
  else
    OnGetHitEvents.invoke();
}
