// The broadphase's pair cache: made roomier ahead of need, the pairs it holds stay where they are
// and stay found; dropping a proxy's pairs by its partners leaves the pair array exactly as the
// plain cache's walk over every pair does (its order decides the order contacts are solved in).
#include <gtest/gtest.h>

#include <algorithm>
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

std::vector<std::pair<int, int>> pairIds(btOverlappingPairCache& cache) {
  std::vector<std::pair<int, int>> ids;
  for (int i = 0; i < cache.getNumOverlappingPairs(); ++i) {
    const btBroadphasePair& p = cache.getOverlappingPairArray()[i];
    ids.emplace_back(p.m_pProxy0->m_uniqueId, p.m_pProxy1->m_uniqueId);
  }
  return ids;
}

TEST(LayerPairCache, DroppingAProxysPairsLeavesTheArrayAsThePlainCacheDoes) {
  std::vector<eng::detail::LayerProxy> proxies;
  for (int i = 0; i < 40; ++i) {
    proxies.emplace_back(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, ~0, ~0);
    proxies.back().m_uniqueId = i + 1;
  }
  LayerPairCache cache;
  btHashedOverlappingPairCache plain;
  // Proxy 0 meets everyone (a sight sphere in a crowd), so its pairs lie at the front, in the
  // middle and at the very end of the array; the others meet a few neighbours.
  auto add = [&](int a, int b) {
    cache.addOverlappingPair(&proxies[a], &proxies[b]);
    plain.addOverlappingPair(&proxies[a], &proxies[b]);
  };
  for (int i = 1; i < 40; ++i) {
    add(0, i);
    if (i + 3 < 40) add(i, i + 3);
    if (i % 5 == 0) add(i, 39 - i / 5);
  }
  add(7, 8);
  add(0, 39);  // already there
  ASSERT_EQ(pairIds(cache), pairIds(plain));
  for (const int gone : {13, 0, 39, 21, 2, 5}) {
    SCOPED_TRACE(gone);
    cache.cleanProxyFromPairs(&proxies[gone], nullptr);
    cache.removeOverlappingPairsContainingProxy(&proxies[gone], nullptr);
    plain.cleanProxyFromPairs(&proxies[gone], nullptr);
    plain.removeOverlappingPairsContainingProxy(&proxies[gone], nullptr);
    EXPECT_EQ(pairIds(cache), pairIds(plain));
    EXPECT_TRUE(proxies[gone].partners.empty());
  }
  // What is left is still found through the partners.
  for (int i = 0; i < cache.getNumOverlappingPairs(); ++i) {
    const btBroadphasePair& p = cache.getOverlappingPairArray()[i];
    const auto& mine = static_cast<eng::detail::LayerProxy*>(p.m_pProxy0)->partners;
    EXPECT_NE(std::find(mine.begin(), mine.end(), p.m_pProxy1), mine.end());
  }
}

}  // namespace
}  // namespace physics_test
