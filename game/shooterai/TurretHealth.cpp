#include "shooterai/TurretHealth.h"

void TurretHealth::onDamage(int amt, eng::SceneObject*) {
  if (Health > 0) Health -= amt;
}
