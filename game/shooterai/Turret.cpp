#include "shooterai/Turret.h"

#include "engine/data/TypeRegistry.h"

ENG_COMPONENT(Turret);
