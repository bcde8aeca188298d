#include "weapons/WeaponMelee.h"

#include "engine/data/TypeRegistry.h"

ENG_COMPONENT(WeaponMelee);
