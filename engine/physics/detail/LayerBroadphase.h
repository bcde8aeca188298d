#pragma once
// Broadphase that keeps one bounding-volume tree per set of filter bits (the layers of a proxy and
// the layers they meet), so that a moving proxy only walks the trees of layers it can touch.
// A single tree has to visit every box it overlaps, also those whose layers never meet: a
// zombie's 10 m sight sphere would visit every bone of every zombie around it, and every bone
// every sphere around it, which makes a crowd cost grow with the square of its size.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <utility>
#include <vector>

namespace eng::detail {

struct LayerProxy : btBroadphaseProxy {
  LayerProxy(const btVector3& aabbMin, const btVector3& aabbMax, void* userPtr, int group, int mask)
      : btBroadphaseProxy(aabbMin, aabbMax, userPtr, group, mask) {}
  btDbvtNode* leaf = nullptr;
  int set = -1;
  /// The other proxy of every pair in the cache that holds this one.
  std::vector<LayerProxy*> partners;
};

/// The pair cache of a LayerBroadphase. It keeps each proxy's partners, so that cleaning or
/// dropping the pairs of a proxy (each removal of a collision object asks for both) looks up its
/// own pairs instead of walking every pair of the world as the plain cache does. It visits and
/// removes them in the order that walk would, so the pair array comes out the same.
class LayerPairCache final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  /// Grows the pair array and its hash to hold `pairs` pairs (a power of two, as the hash needs),
  /// so that a burst of new pairs (a blast letting go of a crowd's ragdolls) does not grow and
  /// rehash them in the middle of a frame, several times over. Pairs keep their order.
  void reserve(int pairs);

 private:
  /// Fills indices_ with the places of the proxy's pairs in the pair array, front first.
  void pairIndicesOf(btBroadphaseProxy* proxy);
  std::vector<int> indices_;
};

class LayerBroadphase : public btBroadphaseInterface {
 public:
  LayerBroadphase();
  ~LayerBroadphase() override;
  LayerBroadphase(const LayerBroadphase&) = delete;
  LayerBroadphase& operator=(const LayerBroadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int group, int mask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  /// Walks only the trees with a layer in the current ray layers (see RayLayers).
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  /// While it lives, rays and sweeps walk only the trees of proxies with a layer in `layers`:
  /// the others are refused by the query's callback anyway (a sight ray through a crowd would
  /// otherwise visit every sensor sphere it passes). A ray that keeps only its nearest hit also
  /// passes that hit's fraction of the ray (`closest`, updated as hits come in): boxes that the
  /// ray enters only beyond it are not visited, since no hit there could be taken.
  class RayLayers {
   public:
    RayLayers(LayerBroadphase& b, int layers, const btScalar* closest = nullptr)
        : b_(b), previous_(b.rayLayers_), previousClosest_(b.rayClosest_) {
      b.rayLayers_ = layers;
      b.rayClosest_ = closest;
    }
    ~RayLayers() {
      b_.rayLayers_ = previous_;
      b_.rayClosest_ = previousClosest_;
    }
    RayLayers(const RayLayers&) = delete;
    RayLayers& operator=(const RayLayers&) = delete;

   private:
    LayerBroadphase& b_;
    int previous_;
    const btScalar* previousClosest_;
  };
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  /// Only the proxies with a layer in `layers` (their group bits) reach the callback's process.
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback, int layers);
  /// Drops the pairs whose fattened boxes no longer overlap.
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void printStats() override {}
  /// How many objects may come to hold proxies (the world's bodies and colliders, in or out of it):
  /// the pair array keeps room for a pair each.
  void expectProxies(int n) { expected_ = n; }
  /// Whether the proxy sits outside every tree (it has no layer): it has no pairs, and nothing meets it.
  static bool meetsNothing(const btBroadphaseProxy* proxy) { return !static_cast<const LayerProxy*>(proxy)->leaf; }

 private:
  struct Set {
    int group = 0;
    int mask = 0;
    btDbvt tree;
  };
  int setFor(int group, int mask);
  /// Adds the pairs of `p`'s box with every proxy of the sets whose bits meet its own.
  void findPairs(LayerProxy& p);

  std::vector<std::unique_ptr<Set>> sets_;
  LayerPairCache pairs_;
  int nextId_ = 0;
  int liveProxies_ = 0;
  int expected_ = 0;
  bool needCleanup_ = false;
  void rayTestNearest(const btDbvt& tree, const btVector3& rayFrom, btBroadphaseRayCallback& callback);

  int rayLayers_ = ~0;
  const btScalar* rayClosest_ = nullptr;
  btAlignedObjectArray<const btDbvtNode*> rayStack_;
};

}  // namespace eng::detail
