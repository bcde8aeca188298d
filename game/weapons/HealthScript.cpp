#include "weapons/HealthScript.h"

#include "engine/data/TypeRegistry.h"

ENG_COMPONENT(HealthScript);
ENG_OPERATION(HealthScript, DecreaseHealth);

void HealthScript::fields(eng::FieldVisitor& v) {
  v("OnGetHitEvents", OnGetHitEvents);
  v("OnDeathEvents", OnDeathEvents);
  v("isMainPlayer", isMainPlayer);
  v("Health", Health);
}

void HealthScript::DecreaseHealth(int x) {
  Health -= x;
  if (Health < 1 && !isMainPlayer)
    OnDeathEvents.invoke();
  else
    OnGetHitEvents.invoke();
}
