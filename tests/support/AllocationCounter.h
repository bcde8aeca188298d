#pragma once
// Heap allocations of the process, counted by the global operator new that AllocationCounter.cpp
// replaces: an executable that compiles that file in (bench_level, test_app) counts every
// allocation of every thread; the game's own work runs on the main thread.
#include <cstdint>

namespace zedline::testsupport {

/// Allocations (operator new calls of any form) since the process started.
std::uint64_t allocations();

/// Called on every allocation with the return address of the operator new call (the allocating
/// code), on the allocating thread, while set; null switches it off. It must not allocate.
using AllocationHook = void (*)(void* caller);
void setAllocationHook(AllocationHook hook);

}  // namespace zedline::testsupport
