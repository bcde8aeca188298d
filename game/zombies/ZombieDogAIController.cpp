#include "zombies/ZombieDogAIController.h"

#include "engine/data/TypeRegistry.h"

ENG_COMPONENT(ZombieDogAIController);
