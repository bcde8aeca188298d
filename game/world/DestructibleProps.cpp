#include "world/DestructibleProps.h"

#include "engine/data/TypeRegistry.h"

ENG_COMPONENT(DestructibleProps);
ENG_OPERATION(DestructibleProps, OnDamage);

void DestructibleProps::OnDamage(int amount) { Health -= amount; }
