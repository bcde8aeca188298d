#pragma once
// Where heap allocations come from: while recording, every allocation counted by
// AllocationCounter.cpp keeps its call stack (all threads; a fixed table, nothing allocated).
// An executable that uses this compiles AllocationCounter.cpp and AllocationSites.cpp in.
//
// Stacks are told apart by the code between the allocation and the engine's tick
// (eng::Engine::tick): the engine's own frame when only engine code (and the standard and
// third-party libraries under it) lies on that path; the game's when game or app code does (a
// behaviour, a callback, a request such as a clone the game made); outside the tick when the
// stack has no tick at all (the bot, the app's loop, other threads).
#include <cstdint>
#include <cstdio>

namespace zedline::testsupport {

struct AllocationOrigins {
  std::uint64_t engine = 0;       // in the tick, engine code only
  std::uint64_t game = 0;         // in the tick, game or app code on the way
  std::uint64_t outsideTick = 0;  // no engine tick on the stack
  std::uint64_t lost = 0;         // not recorded: the table of distinct stacks was full
};

/// Starts or stops keeping the stacks of allocations (recorded ones stay until cleared).
void recordAllocationSites(bool on);
void clearAllocationSites();

/// The recorded allocations by where they came from.
AllocationOrigins allocationOrigins();

/// Prints the `top` most frequent recorded stacks with `frames` frames each (innermost first,
/// inlined calls included), symbolised with addr2line; `onlyEngine` keeps the engine's own.
void printAllocationSites(std::FILE* out, int top, int frames, bool onlyEngine = false);

}  // namespace zedline::testsupport
