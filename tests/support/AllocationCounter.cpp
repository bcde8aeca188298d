/*
 * Replaces the global operator new and delete so that each allocation made through them is counted
 * and can be shown to a hook. Every new form goes through allocate() or allocateAligned(), which
 * call count() first and then take memory from the C heap; the delete forms give it back with
 * free(), which fits both malloc and aligned_alloc. The counter and the hook are relaxed atomics:
 * they order no other memory between threads.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<zedline::testsupport::AllocationHook> gHook{nullptr};

void count(void* caller) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // Loaded once into a local, so a hook switched off by another thread in between can't turn into
  // a null call.
  if (auto hook = gHook.load(std::memory_order_relaxed)) hook(caller);
}

void* allocate(std::size_t n, void* caller) {
  count(caller);
  // malloc(0) may return null, which would look like a failure here; new must give a real pointer
  // even for size 0.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t n, std::align_val_t a, void* caller) {
  count(caller);
  const auto align = static_cast<std::size_t>(a);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc asks: 20 bytes at 16
  // become (20 + 15) / 16 * 16 = 32.
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace zedline::testsupport {
std::uint64_t allocations() { return gAllocations.load(std::memory_order_relaxed); }
void setAllocationHook(AllocationHook hook) { gHook.store(hook, std::memory_order_relaxed); }
}  // namespace zedline::testsupport

// Each form passes its own return address: the allocating call in the caller's code.
void* operator new(std::size_t n) { return allocate(n, __builtin_return_address(0)); }
void* operator new[](std::size_t n) { return allocate(n, __builtin_return_address(0)); }
// The nothrow forms share the same path and turn its bad_alloc into null, so they are counted too.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n, __builtin_return_address(0));
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n, __builtin_return_address(0));
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a) { return allocateAligned(n, a, __builtin_return_address(0)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateAligned(n, a, __builtin_return_address(0)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
