#pragma once
// The procedural motion of a held weapon (stand-in: the player's death disables it).
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class WeaponProceduralVantor : public eng::Behaviour {};
