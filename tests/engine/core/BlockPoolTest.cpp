// Recycled blocks: a freed block serves the next request of its size class, and only of it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/core/BlockPool.h"

namespace {

namespace pool = eng::blockpool;

TEST(BlockPool, AFreedBlockServesTheNextRequestOfItsSizeClassOnly) {
  void* a = pool::allocate(100);
  std::memset(a, 0xAB, 100);
  pool::release(a, 100);
  // Another size class does not get it...
  void* other = pool::allocate(1000);
  EXPECT_NE(other, a);
  // ... a request of the same class does, whatever its exact size in the class.
  void* again = pool::allocate(97);
  EXPECT_EQ(again, a);
  std::memset(again, 0xCD, 97);
  pool::release(again, 97);
  pool::release(other, 1000);
  // Freed in turn, handed out last in, first out.
  void* x = pool::allocate(64);
  void* y = pool::allocate(64);
  EXPECT_NE(x, y);
  pool::release(x, 64);
  pool::release(y, 64);
  EXPECT_EQ(pool::allocate(64), y);
  EXPECT_EQ(pool::allocate(64), x);
  pool::release(x, 64);
  pool::release(y, 64);
}

TEST(BlockPool, LargeBlocksAndSharedObjectsWork) {
  constexpr std::size_t kLarge = pool::kMaxPooledBytes * 2;
  auto* big = static_cast<unsigned char*>(pool::allocate(kLarge));
  std::memset(big, 1, kLarge);
  pool::release(big, kLarge);
  pool::release(nullptr, 8);

  struct Payload {
    int values[5] = {1, 2, 3, 4, 5};
  };
  std::weak_ptr<Payload> seen;
  {
    auto p = std::allocate_shared<Payload>(pool::Allocator<Payload>{});
    seen = p;
    EXPECT_EQ(p->values[4], 5);
  }
  EXPECT_TRUE(seen.expired());
}

}  // namespace
