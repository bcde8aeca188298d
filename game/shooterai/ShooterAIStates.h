#pragma once
// A soldier's states and sides.
#include "engine/data/Fields.h"

enum class ShooterAIStates { Idle = 0, Patrol = 1, Chase = 2, Firing = 3, Reload = 4, Hit = 5, Die = 6 };

/// The soldier's side: a companion fights beside the player, an enemy against him.
enum class AIType { Companion = 0, Enemy = 1 };

template <>
struct eng::EnumNames<ShooterAIStates> {
  static std::vector<std::string_view> names() { return {"Idle", "Patrol", "Chase", "Firing", "Reload", "Hit", "Die"}; }
};

template <>
struct eng::EnumNames<AIType> {
  static std::vector<std::string_view> names() { return {"Companion", "Enemy"}; }
};
