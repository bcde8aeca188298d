#pragma once
// Recycled heap blocks for small objects made and dropped all through play (a routine's coroutine
// frame and its book-keeping): a freed block goes on a free list of its size class and the next
// request of that class takes it back, so starting a routine every frame allocates nothing once
// the first few have run. Blocks above kMaxPooledBytes come from the heap as usual. Each thread has
// its own lists; a block may be freed on another thread than the one that made it.
#include <cstddef>
#include <new>

namespace eng::blockpool {

inline constexpr std::size_t kMaxPooledBytes = 4096;

/// A block of at least `bytes` (aligned for any ordinary type).
void* allocate(std::size_t bytes);
/// Returns a block of allocate(bytes) (the same `bytes`).
void release(void* block, std::size_t bytes) noexcept;

/// For containers and std::allocate_shared.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(blockpool::allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { blockpool::release(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace eng::blockpool
