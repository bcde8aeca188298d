#pragma once
// Heap allocations of the process, counted by the global operator new this bench replaces
// (AllocationCounter.cpp). Every thread counts; the game's own work runs on the main thread.
#include <cstdint>

namespace levelbench {

/// Allocations (operator new calls of any form) since the process started.
std::uint64_t allocations();

}  // namespace levelbench
