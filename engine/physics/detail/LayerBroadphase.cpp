#include "engine/physics/detail/LayerBroadphase.h"

#include <algorithm>

namespace eng::detail {

namespace {

// Room kept in the pair array at each step: twice the pairs it holds, two pairs for every proxy,
// and one for every body or collider the world holds (a ragdoll's bones have no proxy while their
// zombie lives). A blast that lets go of a crowd's ragdolls and drops their pickups among the
// survivors' sensors makes thousands of pairs in one frame where a living crowd has a few hundred;
// without the room the array and its hash grow and rehash several times over in that frame.
constexpr int kPairHeadroom = 2;
constexpr int kPairsPerProxy = 2;

// Boxes are fattened by this much when they move out of their tree leaf, as Bullet's own tree
// broadphase does, so small moves do not look for new pairs every step.
constexpr btScalar kMargin = 0.05f;
// How far past the nearest hit so far a nearest-hit ray still visits boxes (m). Bullet's convex
// ray test may report a hit up to about a centimetre before the shape, which stays inside the
// shape's box (the box has a 2 cm contact margin); this keeps any such hit well inside the walk.
constexpr btScalar kNearestSlack = 0.05f;

struct PairFinder : btDbvt::ICollide {
  btOverlappingPairCache* pairs = nullptr;
  LayerProxy* self = nullptr;
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<LayerProxy*>(leaf->data);
    if (other != self) pairs->addOverlappingPair(self, other);
  }
};

struct BoxVisitor : btDbvt::ICollide {
  btBroadphaseAabbCallback* callback = nullptr;
  void Process(const btDbvtNode* leaf) override { callback->process(static_cast<LayerProxy*>(leaf->data)); }
};

struct RayVisitor : btDbvt::ICollide {
  btBroadphaseRayCallback* callback = nullptr;
  void Process(const btDbvtNode* leaf) override { callback->process(static_cast<LayerProxy*>(leaf->data)); }
};

}  // namespace

namespace {

// A body's proxy meets a handful of others (a ragdoll bone its neighbours and the ground): room
// for them at its first pair spares the list growing one by one.
constexpr std::size_t kFirstPartners = 8;

std::vector<LayerProxy*>& partnersOf(btBroadphaseProxy* p) { return static_cast<LayerProxy*>(p)->partners; }

void addPartner(btBroadphaseProxy* p, btBroadphaseProxy* other) {
  std::vector<LayerProxy*>& list = partnersOf(p);
  if (list.capacity() == 0) list.reserve(kFirstPartners);
  list.push_back(static_cast<LayerProxy*>(other));
}

void dropPartner(btBroadphaseProxy* p, btBroadphaseProxy* other) {
  std::vector<LayerProxy*>& list = partnersOf(p);
  const auto it = std::find(list.begin(), list.end(), other);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

}  // namespace

// The cache's size tells whether a pair was made or removed: both calls also meet pairs that are
// already there or were never made.
btBroadphasePair* LayerPairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  if (getNumOverlappingPairs() > before) {
    addPartner(a, b);
    addPartner(b, a);
  }
  return pair;
}

void* LayerPairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
  const int before = getNumOverlappingPairs();
  void* data = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
  if (getNumOverlappingPairs() < before) {
    dropPartner(a, b);
    dropPartner(b, a);
  }
  return data;
}

void LayerPairCache::pairIndicesOf(btBroadphaseProxy* proxy) {
  indices_.clear();
  const btBroadphasePair* first = &getOverlappingPairArray()[0];
  for (LayerProxy* other : partnersOf(proxy))
    if (const btBroadphasePair* pair = findPair(proxy, other)) indices_.push_back(static_cast<int>(pair - first));
  std::sort(indices_.begin(), indices_.end());
}

// The plain cache walks the array from the front and cleans each pair of the proxy it meets.
void LayerPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (partnersOf(proxy).empty()) return;
  pairIndicesOf(proxy);
  for (const int i : indices_) cleanOverlappingPair(getOverlappingPairArray()[i], dispatcher);
}

// The plain cache walks the array from the front; removing a pair moves the last one into its
// place, which it looks at next. So it always removes the proxy's pair nearest the front.
void LayerPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (partnersOf(proxy).empty()) return;
  pairIndicesOf(proxy);
  for (std::size_t next = 0; next < indices_.size(); ++next) {
    const int i = indices_[next];
    const int last = getNumOverlappingPairs() - 1;
    const btBroadphasePair& pair = getOverlappingPairArray()[i];
    removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
    // The last pair, now at i, is the proxy's too: it is the next to go, from i.
    if (i != last && indices_.back() == last) {
      indices_.pop_back();
      indices_.insert(indices_.begin() + static_cast<std::ptrdiff_t>(next) + 1, i);
    }
  }
}

void LayerPairCache::reserve(int pairs) {
  btBroadphasePairArray& array = getOverlappingPairArray();
  int capacity = std::max(array.capacity(), 1);
  if (capacity >= pairs) return;
  while (capacity < pairs) capacity *= 2;
  array.reserve(capacity);
  // The cache's own growth rehashes only when the array is full; this one rehashes what it holds,
  // with the cache's hash (Thomas Wang's, of both ids) and its chaining (newest first).
  m_hashTable.resize(capacity);
  m_next.resize(capacity);
  for (int i = 0; i < capacity; ++i) m_hashTable[i] = m_next[i] = BT_NULL_PAIR;
  for (int i = 0; i < array.size(); ++i) {
    unsigned key = static_cast<unsigned>(array[i].m_pProxy0->getUid()) |
                   (static_cast<unsigned>(array[i].m_pProxy1->getUid()) << 16);
    key += ~(key << 15);
    key ^= (key >> 10);
    key += (key << 3);
    key ^= (key >> 6);
    key += ~(key << 11);
    key ^= (key >> 16);
    const int hash = static_cast<int>(key & static_cast<unsigned>(capacity - 1));
    m_next[i] = m_hashTable[hash];
    m_hashTable[hash] = i;
  }
}

LayerBroadphase::LayerBroadphase() = default;

LayerBroadphase::~LayerBroadphase() {
  // Whatever is left belongs to no collision object any more.
  struct Collect : btDbvt::ICollide {
    std::vector<LayerProxy*> found;
    void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<LayerProxy*>(leaf->data)); }
  };
  for (auto& s : sets_) {
    Collect c;
    if (s->tree.m_root) btDbvt::enumLeaves(s->tree.m_root, c);
    for (LayerProxy* p : c.found) delete p;
  }
}

int LayerBroadphase::setFor(int group, int mask) {
  for (std::size_t i = 0; i < sets_.size(); ++i)
    if (sets_[i]->group == group && sets_[i]->mask == mask) return static_cast<int>(i);
  auto s = std::make_unique<Set>();
  s->group = group;
  s->mask = mask;
  sets_.push_back(std::move(s));
  return static_cast<int>(sets_.size() - 1);
}

void LayerBroadphase::findPairs(LayerProxy& p) {
  PairFinder finder;
  finder.pairs = &pairs_;
  finder.self = &p;
  for (auto& s : sets_) {
    // The same test as the pair filter's first one, for a whole tree at once.
    if (!s->tree.m_root || !(s->group & p.m_collisionFilterMask) || !(p.m_collisionFilterGroup & s->mask)) continue;
    s->tree.collideTV(s->tree.m_root, p.leaf->volume, finder);
  }
}

btBroadphaseProxy* LayerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                                void* userPtr, int group, int mask, btDispatcher*) {
  auto* p = new LayerProxy(aabbMin, aabbMax, userPtr, group, mask);
  p->m_uniqueId = ++nextId_;
  ++liveProxies_;
  // Without a layer (a body with no collider yet, a ragdoll bone while it lives) nothing can
  // meet the proxy or find it, so it stays out of every tree and costs nothing when it moves.
  if (group == 0) return p;
  p->set = setFor(group, mask);
  p->leaf = sets_[p->set]->tree.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), p);
  findPairs(*p);
  return p;
}

void LayerBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto* p = static_cast<LayerProxy*>(proxy);
  if (p->leaf) {
    sets_[p->set]->tree.remove(p->leaf);
    pairs_.removeOverlappingPairsContainingProxy(p, dispatcher);
  }
  --liveProxies_;
  delete p;
}

void LayerBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher*) {
  auto* p = static_cast<LayerProxy*>(proxy);
  if (!p->leaf) {
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    return;
  }
  btDbvt& tree = sets_[p->set]->tree;
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  bool moved = true;
  if (Intersect(p->leaf->volume, box))
    moved = tree.update(p->leaf, box, btVector3(0, 0, 0), kMargin);
  else
    tree.update(p->leaf, box);
  p->m_aabbMin = aabbMin;
  p->m_aabbMax = aabbMax;
  if (!moved) return;
  findPairs(*p);
  needCleanup_ = true;
}

void LayerBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void LayerBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
  const bool thinRay = aabbMin.isZero() && aabbMax.isZero();
  if (rayClosest_ && thinRay) {
    for (auto& s : sets_)
      if (s->tree.m_root && (s->group & rayLayers_)) rayTestNearest(s->tree, rayFrom, callback);
    return;
  }
  RayVisitor visitor;
  visitor.callback = &callback;
  for (auto& s : sets_) {
    if (!s->tree.m_root || !(s->group & rayLayers_)) continue;
    s->tree.rayTestInternal(s->tree.m_root, rayFrom, rayTo, callback.m_rayDirectionInverse, callback.m_signs,
                            callback.m_lambda_max, aabbMin, aabbMax, rayStack_, visitor);
  }
}

// The walk of btDbvt::rayTestInternal, in its order, with the far end of the ray pulled in to the
// nearest hit taken so far (plus the slack): the hits found are the ones the full walk finds,
// since a hit is taken only when it is nearer than the nearest one so far.
void LayerBroadphase::rayTestNearest(const btDbvt& tree, const btVector3& rayFrom, btBroadphaseRayCallback& callback) {
  rayStack_.resize(0);
  rayStack_.push_back(tree.m_root);
  while (rayStack_.size() > 0) {
    const btDbvtNode* node = rayStack_[rayStack_.size() - 1];
    rayStack_.pop_back();
    const btScalar reach = std::min(callback.m_lambda_max, *rayClosest_ * callback.m_lambda_max + kNearestSlack);
    const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
    btScalar tmin = 1;
    if (!btRayAabb2(rayFrom, callback.m_rayDirectionInverse, callback.m_signs, bounds, tmin, 0, reach)) continue;
    if (node->isinternal()) {
      rayStack_.push_back(node->childs[0]);
      rayStack_.push_back(node->childs[1]);
    } else {
      callback.process(static_cast<LayerProxy*>(node->data));
    }
  }
}

void LayerBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
  aabbTest(aabbMin, aabbMax, callback, ~0);
}

void LayerBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback,
                               int layers) {
  const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  BoxVisitor visitor;
  visitor.callback = &callback;
  for (auto& s : sets_)
    if (s->tree.m_root && (s->group & layers)) s->tree.collideTV(s->tree.m_root, box, visitor);
}

void LayerBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  for (auto& s : sets_)
    if (s->tree.m_root) s->tree.optimizeIncremental(1 + s->tree.m_leaves / 100);
  pairs_.reserve(std::max({kPairHeadroom * pairs_.getNumOverlappingPairs(), kPairsPerProxy * liveProxies_, expected_}));
  if (!needCleanup_) return;
  needCleanup_ = false;
  btBroadphasePairArray& pairs = pairs_.getOverlappingPairArray();
  for (int i = 0; i < pairs.size();) {
    auto* a = static_cast<LayerProxy*>(pairs[i].m_pProxy0);
    auto* b = static_cast<LayerProxy*>(pairs[i].m_pProxy1);
    // Removal moves the last pair into this slot, so the index stays.
    if (!Intersect(a->leaf->volume, b->leaf->volume))
      pairs_.removeOverlappingPair(a, b, dispatcher);
    else
      ++i;
  }
}

void LayerBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  btDbvtVolume bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
  bool any = false;
  for (const auto& s : sets_) {
    if (!s->tree.m_root) continue;
    if (any) Merge(bounds, s->tree.m_root->volume, bounds);
    else bounds = s->tree.m_root->volume;
    any = true;
  }
  aabbMin = bounds.Mins();
  aabbMax = bounds.Maxs();
}

}  // namespace eng::detail
