#pragma once
// What a zombie is doing; the state manager's one field that the behaviour objects dispatch on.
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"

enum class ZombieStates { Idle = 0, Patrolling = 1, Chasing = 2, Hit = 3, Attacking = 4, Eating = 5, Die = 6 };

template <>
struct eng::EnumNames<ZombieStates> {
  static std::vector<std::string_view> names() {
    return {"Idle", "Patrolling", "Chasing", "Hit", "Attacking", "Eating", "Die"};
  }
};
