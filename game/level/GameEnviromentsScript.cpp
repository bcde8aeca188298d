/*
 * Registers the environment-root component and the zombie-counting marker with the engine's type
 * registry.
 */
#include "level/GameEnviromentsScript.h"

#include "engine/data/TypeRegistry.h"

ENG_COMPONENT(GameEnviromentsScript);
ENG_COMPONENT(ZombieCount);
