#include "engine/core/BlockPool.h"

#include <array>

namespace eng::blockpool {

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kMaxPooledBytes / kGrain;

struct FreeBlock {
  FreeBlock* next;
};

std::size_t classOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }

// Set once the thread's lists are gone: blocks freed later (by destructors that run after the
// thread's own at exit) go straight back to the heap.
thread_local bool tListsGone = false;

// The free lists of one thread; what they hold goes back to the heap when the thread ends.
struct Lists {
  std::array<FreeBlock*, kClasses> heads{};
  ~Lists() {
    tListsGone = true;
    for (FreeBlock*& head : heads)
      while (head) {
        FreeBlock* next = head->next;
        ::operator delete(head);
        head = next;
      }
  }
};

Lists& lists() {
  thread_local Lists l;
  return l;
}

}  // namespace

void* allocate(std::size_t bytes) {
  if (bytes > kMaxPooledBytes || tListsGone) return ::operator new(bytes);
  const std::size_t c = classOf(bytes);
  FreeBlock*& head = lists().heads[c];
  if (FreeBlock* b = head) {
    head = b->next;
    return b;
  }
  return ::operator new((c + 1) * kGrain);
}

void release(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes > kMaxPooledBytes || tListsGone) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  FreeBlock*& head = lists().heads[classOf(bytes)];
  b->next = head;
  head = b;
}

}  // namespace eng::blockpool
