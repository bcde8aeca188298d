#pragma once
// The stages of one physics step of the zombie horde, in milliseconds.

namespace zombiebench {

struct StageTimes {
  /// Behaviours, their routines and timed calls (everything outside the three systems below).
  double logic = 0;
  double physics = 0;
  double nav = 0;
  /// Animation controllers, with the zombies' root-motion and head-look handlers.
  double anim = 0;
  double total() const { return logic + physics + nav + anim; }
};

}  // namespace zombiebench
