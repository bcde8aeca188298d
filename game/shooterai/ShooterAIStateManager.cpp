#include "shooterai/ShooterAIStateManager.h"

#include "engine/data/TypeRegistry.h"
#include "weapons/HitReceivers.h"

ENG_COMPONENT(ShooterAIStateManager);

namespace {

void takeSoldierHit(ShooterAIStateManager& soldier, const Hit& hit) { soldier.Health.onDamage(hit.damage); }

}  // namespace

ZED_HIT_RECEIVER({.name = "ShooterAIStateManager", .tag = "ShooterAI", .order = 70, .receive = &HitReceivers::ReceiveOn<ShooterAIStateManager, &takeSoldierHit>, .warnWhenMissing = true});
