#include "zombies/ZombieDogAIController.h"

#include "engine/data/TypeRegistry.h"
#include "weapons/HitReceivers.h"

ENG_COMPONENT(ZombieDogAIController);

namespace {

// A dog's body parts take damage through the HealthScript above them; auto-fire shoots at any.
bool isDogPart(const eng::SceneObject& o) { return o.getComponentInParent<ZombieDogAIController>() != nullptr; }

}  // namespace

ZED_HIT_RECEIVER({.name = "ZombieDogAIController", .tag = "MorviZombie", .order = 25, .isAutoFireTarget = &isDogPart});
