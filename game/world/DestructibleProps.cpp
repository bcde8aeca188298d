#include "world/DestructibleProps.h"

#include "engine/data/TypeRegistry.h"
#include "weapons/HitReceivers.h"

ENG_COMPONENT(DestructibleProps);
ENG_OPERATION(DestructibleProps, OnDamage);

void DestructibleProps::OnDamage(int amount) { Health -= amount; }

namespace {

void takePropHit(DestructibleProps& prop, const Hit& hit) { prop.OnDamage(hit.damage); }

}  // namespace

ZED_HIT_RECEIVER({.name = "DestructibleProps", .tag = "Destructible", .order = 60, .receive = &HitReceivers::ReceiveOn<DestructibleProps, &takePropHit>, .warnWhenMissing = true});
