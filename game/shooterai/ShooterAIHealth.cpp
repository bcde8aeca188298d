#include "shooterai/ShooterAIHealth.h"

void ShooterAIHealth::onDamage(int amt) { Health -= amt; }
