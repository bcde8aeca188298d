// The broadphase's pair cache made roomier ahead of need: the pairs it holds stay where they are
// and stay found, so adding one again makes no second copy and removing one removes it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/detail/LayerBroadphase.h"

namespace physics_test {
namespace {

using eng::detail::LayerPairCache;

TEST(LayerPairCache, PairsStayFoundInTheirOrderWhenTheCacheGrowsAhead) {
  // Pairs enough to have grown the cache a few times on its own.
  std::vector<eng::detail::LayerProxy> proxies;
  for (int i = 0; i < 120; ++i) {
    proxies.emplace_back(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, ~0, ~0);
    proxies.back().m_uniqueId = 3 * i + 1;
  }
  LayerPairCache cache;
  std::vector<std::pair<int, int>> made;
  for (int i = 0; i < 60; ++i)
    for (int k = 60; k < 60 + 1 + i % 7; ++k) {
      cache.addOverlappingPair(&proxies[i], &proxies[k]);
      made.emplace_back(i, k);
    }
  const int count = cache.getNumOverlappingPairs();
  ASSERT_EQ(count, static_cast<int>(made.size()));
  std::vector<std::pair<int, int>> before;
  for (int i = 0; i < count; ++i) {
    const btBroadphasePair& p = cache.getOverlappingPairArray()[i];
    before.emplace_back(p.m_pProxy0->m_uniqueId, p.m_pProxy1->m_uniqueId);
  }

  for (const int room : {count, 4 * count, 4 * count + 1, 64 * count}) {
    cache.reserve(room);
    SCOPED_TRACE(room);
    EXPECT_GE(cache.getOverlappingPairArray().capacity(), room);
    for (int i = 0; i < count; ++i) {
      const btBroadphasePair& p = cache.getOverlappingPairArray()[i];
      EXPECT_EQ(std::make_pair(p.m_pProxy0->m_uniqueId, p.m_pProxy1->m_uniqueId), before[i]) << "pair " << i << " moved";
    }
    for (const auto& [a, b] : made) {
      EXPECT_NE(cache.findPair(&proxies[a], &proxies[b]), nullptr) << a << "-" << b << " lost";
      cache.addOverlappingPair(&proxies[b], &proxies[a]);
    }
    EXPECT_EQ(cache.getNumOverlappingPairs(), count) << "a pair held already was added again";
  }
  // New pairs after the growth join the hash as well.
  cache.addOverlappingPair(&proxies[100], &proxies[101]);
  EXPECT_NE(cache.findPair(&proxies[101], &proxies[100]), nullptr);
  for (const auto& [a, b] : made) cache.removeOverlappingPair(&proxies[a], &proxies[b], nullptr);
  EXPECT_EQ(cache.getNumOverlappingPairs(), 1);
}

}  // namespace
}  // namespace physics_test
