#include <algorithm>
#include <array>

#include "engine/core/ScratchList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace eng {

using detail::ColliderRec;
using detail::PairKey;
using detail::PairState;
using detail::PairTable;

namespace {

// Manifold points closer than this count as touching (Bullet keeps points a little apart).
constexpr float kTouchDistance = 0.01f;

enum class TriggerEvent { Enter, Stay, Exit };

PairKey keyOf(const Collider& a, const Collider& b) {
  const auto x = a.creationIndex(), y = b.creationIndex();
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

PairState stateOf(Collider& a, Collider& b) {
  PairState s;
  s.a = &a;
  s.b = &b;
  s.aLife = a.lifeToken();
  s.bLife = b.lifeToken();
  return s;
}

bool alive(const PairState& s) { return !s.aLife.expired() && !s.bLife.expired(); }

// The objects whose behaviours hear about `self`'s contacts: its own and its body's.
std::array<const SceneObject*, 2> listeningObjects(const Collider& self) {
  std::array<const SceneObject*, 2> objects{&self.object(), nullptr};
  if (const RigidBody* body = self.attachedBody(); body && &body->object() != &self.object()) objects[1] = &body->object();
  for (const SceneObject*& o : objects)
    if (o && (!o->activeInHierarchy() || o->destroyRequested())) o = nullptr;
  return objects;
}

// Behaviours that hear about `self`'s contacts: those on its object and on its body's object,
// copied (with their life tokens) so callbacks may add or remove components.
// For stays only those that may handle one: most behaviours have nothing to do with them, and a
// crowd's sensors overlap hundreds of things every step.
class ListenersOf : public ScratchList<std::pair<Behaviour*, std::weak_ptr<int>>> {
 public:
  explicit ListenersOf(const Collider& self, bool forStay = false) {
    for (const SceneObject* o : listeningObjects(self)) {
      if (!o) continue;
      for (Behaviour* b : o->componentsOfType<Behaviour>())
        if (!forStay || b->hearsTriggerStay()) list().emplace_back(b, b->lifeToken());
    }
  }
};

// Whether ListenersOf(self, true) would list anyone.
bool anyStayListener(const Collider& self) {
  for (const SceneObject* o : listeningObjects(self)) {
    if (!o) continue;
    for (const Behaviour* b : o->componentsOfType<Behaviour>())
      if (b->hearsTriggerStay()) return true;
  }
  return false;
}

// Sends `e` to the behaviours that hear `self`; true when any was called.
bool sendTrigger(TriggerEvent e, Collider& self, Collider& other, const std::weak_ptr<int>& otherLife) {
  bool called = false;
  for (auto& [b, life] : ListenersOf(self, e == TriggerEvent::Stay)) {
    if (life.expired() || otherLife.expired() || b->destroyRequested()) continue;
    called = true;
    switch (e) {
      case TriggerEvent::Enter:
        b->onTriggerEnter(other);
        break;
      case TriggerEvent::Stay:
        b->onTriggerStay(other);
        break;
      case TriggerEvent::Exit:
        b->onTriggerExit(other);
        break;
    }
  }
  return called;
}

// Sends `e` to both sides; true when any behaviour was called.
bool sendPair(TriggerEvent e, const PairState& s) {
  if (!alive(s)) return false;
  const bool a = sendTrigger(e, *s.a, *s.b, s.bLife);
  if (!alive(s)) return a;
  return sendTrigger(e, *s.b, *s.a, s.aLife) || a;
}

struct Touch {
  PairState pair;
  Collision forA, forB;
};

void sendCollision(const Touch& t) {
  if (!alive(t.pair)) return;
  for (auto& [b, life] : ListenersOf(*t.pair.a))
    if (!life.expired() && alive(t.pair) && !b->destroyRequested()) b->onCollisionEnter(t.forA);
  if (!alive(t.pair)) return;
  for (auto& [b, life] : ListenersOf(*t.pair.b))
    if (!life.expired() && alive(t.pair) && !b->destroyRequested()) b->onCollisionEnter(t.forB);
}

// Velocity of a side at a contact point before the step resolved the contact.
Vec3 velocityAt(const btCollisionObject* o, const btVector3& p) {
  const auto* t = static_cast<const detail::ProxyTag*>(o->getUserPointer());
  if (!t || t->kind != detail::ProxyTag::Kind::Body) return Vec3(0);
  const detail::BodyRec& b = *t->body;
  const Vec3 r = detail::toVec(p - b.comBefore);
  return b.velocityBefore + glm::cross(b.angularBefore, r);
}

}  // namespace

void PhysicsWorld::Impl::step(float dt) {
  unloading = false;
  lastDt = dt;
  sync(true);
  if (jointsDirty || !joints.empty()) syncJoints();
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (parkedAt(i)) continue;  // nothing meets it: no contact reads these
    detail::BodyRec* b = bodies[i].get();
    b->velocityBefore = detail::toVec(b->body->getLinearVelocity());
    b->angularBefore = detail::toVec(b->body->getAngularVelocity());
    b->comBefore = b->body->getCenterOfMassPosition();
  }
  stepping = true;
  dispatcher->sphereOverlaps.clear();
  broadphase.expectProxies(static_cast<int>(bodies.size() + colliders.size()));
  world->stepSimulation(dt, 0);
  clampSweptMotion();
  projectJoints();
  writeBack();
  sync(false);
  ++steps;
  // The contact messages run game code, which may add and remove bodies: the step is over by then.
  stepping = false;
  collectContacts();
}

namespace {

// A contact point's pair as collected, before each pair's first point is picked.
struct PairCandidate {
  PairKey key;
  std::size_t order;  // place in the manifold walk: the first point of a pair is the one used
  ColliderRec* a;
  ColliderRec* b;
  const btCollisionObject* o0;
  const btCollisionObject* o1;
  btVector3 pointOnB, normalOnB;
};

// Sorts by key and keeps the first point of each pair in walk order.
void firstPerPair(std::vector<PairCandidate>& v) {
  std::sort(v.begin(), v.end(), [](const PairCandidate& x, const PairCandidate& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
  v.erase(std::unique(v.begin(), v.end(), [](const PairCandidate& x, const PairCandidate& y) { return x.key == y.key; }),
          v.end());
}

// A pair's state from the last step for this step's candidate of the same pair, taken over (its
// life tokens are the same) when the two sides come in the same order, else made afresh.
PairState carriedOver(std::pair<PairKey, PairState>& last, const PairCandidate& c) {
  PairState& s = last.second;
  return s.a == c.a->collider && s.b == c.b->collider ? std::move(s) : stateOf(*c.a->collider, *c.b->collider);
}

// The working lists of collectContacts, kept from step to step (one step collects at a time).
struct ContactScratch {
  std::vector<PairCandidate> touches, overlaps;
  std::vector<Touch> enters;
  std::vector<PairState> exits, entered, stays;
  PairTable table;
};
ContactScratch& contactScratch() {
  static ContactScratch w;
  return w;
}

}  // namespace

void PhysicsWorld::Impl::collectContacts() {
  // Everything comes from the contact manifolds of this step's collision detection: solid touches
  // and trigger overlaps alike (Bullet tests trigger pairs but does not respond to them).
  ContactScratch& w = contactScratch();
  w.touches.clear();
  w.overlaps.clear();
  const int manifolds = dispatcher->getNumManifolds();
  std::size_t order = 0;
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool triggerPair = !o0->hasContactResponse() || !o1->hasContactResponse();
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > (triggerPair ? 0.0f : kTouchDistance)) continue;
      ColliderRec* a = colliderOf(o0, pt.m_index0, pt.getPositionWorldOnA());
      ColliderRec* b = colliderOf(o1, pt.m_index1, pt.getPositionWorldOnB());
      if (!a || !b || a == b) continue;
      const PairKey key = keyOf(*a->collider, *b->collider);
      if (triggerPair) {
        const bool aIsTrigger = a->builtTrigger;
        if (triggerPairAllowed(aIsTrigger ? *a : *b, aIsTrigger ? *b : *a))
          w.overlaps.push_back({key, order++, a, b, o0, o1, {}, {}});
        continue;
      }
      w.touches.push_back({key, order++, a, b, o0, o1, pt.getPositionWorldOnB(), pt.m_normalWorldOnB});
    }
  }
  for (auto [o0, o1] : dispatcher->sphereOverlaps) {
    ColliderRec* a = colliderOf(o0, -1, {});
    ColliderRec* b = colliderOf(o1, -1, {});
    if (a && b && a != b && triggerPairAllowed(*a, *b))
      w.overlaps.push_back({keyOf(*a->collider, *b->collider), order++, a, b, o0, o1, {}, {}});
  }
  firstPerPair(w.touches);
  firstPerPair(w.overlaps);

  // Both lists and the last step's tables are in key order: one walk along each pair of them
  // tells the pairs that go on from the new ones and the ended ones.
  // Solid touches: a pair touching now that did not touch at the last step enters, in key order.
  w.enters.clear();
  w.table.clear();
  auto lastTouch = touchPairs.begin();
  for (const PairCandidate& c : w.touches) {
    while (lastTouch != touchPairs.end() && lastTouch->first < c.key) ++lastTouch;
    const bool goesOn = lastTouch != touchPairs.end() && lastTouch->first == c.key;
    w.table.emplace_back(c.key, goesOn ? carriedOver(*lastTouch, c) : stateOf(*c.a->collider, *c.b->collider));
    if (goesOn) {
      ++lastTouch;
      continue;
    }
    Touch t;
    t.pair = w.table.back().second;
    const Vec3 vA = velocityAt(c.o0, c.pointOnB), vB = velocityAt(c.o1, c.pointOnB);
    const Vec3 point = detail::toVec(c.pointOnB);
    const Vec3 normalOnB = detail::toVec(c.normalOnB);
    t.forA = {c.b->collider, c.b->collider->attachedBody(), &c.b->collider->object(), c.a->collider, point, normalOnB, vA - vB};
    t.forB = {c.a->collider, c.a->collider->attachedBody(), &c.a->collider->object(), c.b->collider, point, -normalOnB, vB - vA};
    w.enters.push_back(t);
  }
  std::swap(touchPairs, w.table);

  // Trigger overlaps: exits for pairs gone, enters for new ones, stays for the rest.
  w.exits.clear();
  w.entered.clear();
  w.stays.clear();
  w.table.clear();
  auto last = triggerPairs.begin();
  for (const PairCandidate& c : w.overlaps) {
    for (; last != triggerPairs.end() && last->first < c.key; ++last) w.exits.push_back(last->second);
    const bool goesOn = last != triggerPairs.end() && last->first == c.key;
    w.table.emplace_back(c.key, goesOn ? carriedOver(*last, c) : stateOf(*c.a->collider, *c.b->collider));
    if (goesOn) ++last;
    (goesOn ? w.stays : w.entered).push_back(w.table.back().second);
  }
  for (; last != triggerPairs.end(); ++last) w.exits.push_back(last->second);
  std::swap(triggerPairs, w.table);

  if (unloading) return;
  for (const Touch& t : w.enters) sendCollision(t);
  for (const PairState& st : w.exits) sendPair(TriggerEvent::Exit, st);
  for (const PairState& st : w.entered) sendPair(TriggerEvent::Enter, st);
  // Stays: in a crowd most pairs have nobody on either side who handles one (a soldier's noise
  // against the zombies' sensors around it). Who listens cannot change while no game code runs,
  // so each collider's answer is found once and kept until a stay reaches a behaviour.
  ++stayRound;
  for (const PairState& st : w.stays) {
    if (!alive(st) || (!hearsStay(*st.a) && !hearsStay(*st.b))) continue;
    if (sendPair(TriggerEvent::Stay, st)) ++stayRound;
  }
}

bool PhysicsWorld::Impl::hearsStay(const Collider& c) {
  ColliderRec* r = c.physicsRecord();
  if (!r) return anyStayListener(c);
  if (r->stayRound != stayRound) {
    r->stayRound = stayRound;
    r->hearsStay = anyStayListener(c);
  }
  return r->hearsStay;
}

void PhysicsWorld::Impl::endPairsOf(Collider& c) {
  std::vector<PairState> ended;
  for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
    if (it->second.a == &c || it->second.b == &c) {
      ended.push_back(it->second);
      it = triggerPairs.erase(it);
    } else {
      ++it;
    }
  }
  if (unloading) return;
  for (const PairState& s : ended) sendPair(TriggerEvent::Exit, s);
}

}  // namespace eng
