#pragma once
// The zombie dog's controller (stand-in: auto-fire recognises a dog by it; the dog arrives with
// its own issue).
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class ZombieDogAIController : public eng::Behaviour {};
