#include "shooterai/ShooterAIStateManager.h"

#include "engine/data/TypeRegistry.h"

ENG_COMPONENT(ShooterAIStateManager);
