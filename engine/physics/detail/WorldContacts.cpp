#include <algorithm>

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

// Behaviours that hear about `self`'s contacts: those on its object and on its body's object.
std::vector<std::pair<Behaviour*, std::weak_ptr<int>>> listenersOf(const Collider& self) {
  std::vector<std::pair<Behaviour*, std::weak_ptr<int>>> out;
  const SceneObject* objects[2] = {&self.object(), nullptr};
  if (const RigidBody* body = self.attachedBody(); body && &body->object() != &self.object())
    objects[1] = &body->object();
  for (const SceneObject* o : objects) {
    if (!o || !o->activeInHierarchy() || o->destroyRequested()) continue;
    for (const auto& c : o->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->destroyRequested()) out.emplace_back(b, b->lifeToken());
  }
  return out;
}

void sendTrigger(TriggerEvent e, Collider& self, Collider& other, const std::weak_ptr<int>& otherLife) {
  for (auto& [b, life] : listenersOf(self)) {
    if (life.expired() || otherLife.expired() || b->destroyRequested()) continue;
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
}

void sendPair(TriggerEvent e, const PairState& s) {
  if (!alive(s)) return;
  sendTrigger(e, *s.a, *s.b, s.bLife);
  if (!alive(s)) return;
  sendTrigger(e, *s.b, *s.a, s.aLife);
}

struct Touch {
  PairState pair;
  Collision forA, forB;
};

void sendCollision(const Touch& t) {
  if (!alive(t.pair)) return;
  for (auto& [b, life] : listenersOf(*t.pair.a))
    if (!life.expired() && alive(t.pair) && !b->destroyRequested()) b->onCollisionEnter(t.forA);
  if (!alive(t.pair)) return;
  for (auto& [b, life] : listenersOf(*t.pair.b))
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
  for (auto& b : bodies) {
    b->velocityBefore = detail::toVec(b->body->getLinearVelocity());
    b->angularBefore = detail::toVec(b->body->getAngularVelocity());
    b->comBefore = b->body->getCenterOfMassPosition();
  }
  world->stepSimulation(dt, 0);
  clampSweptMotion();
  projectJoints();
  writeBack();
  sync(false);
  ++steps;
  collectContacts();
}

void PhysicsWorld::Impl::collectContacts() {
  // Everything comes from the contact manifolds of this step's collision detection: solid touches
  // and trigger overlaps alike (Bullet tests trigger pairs but does not respond to them).
  std::vector<Touch> enters;
  std::map<PairKey, PairState> touching, overlapping;
  const int manifolds = dispatcher->getNumManifolds();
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
        if (!overlapping.count(key) && triggerPairAllowed(aIsTrigger ? *a : *b, aIsTrigger ? *b : *a))
          overlapping.emplace(key, stateOf(*a->collider, *b->collider));
        continue;
      }
      if (touching.count(key)) continue;
      touching[key] = stateOf(*a->collider, *b->collider);
      if (touchPairs.count(key)) continue;
      Touch t;
      t.pair = touching[key];
      const Vec3 vA = velocityAt(o0, pt.getPositionWorldOnB()), vB = velocityAt(o1, pt.getPositionWorldOnB());
      const Vec3 point = detail::toVec(pt.getPositionWorldOnB());
      const Vec3 normalOnB = detail::toVec(pt.m_normalWorldOnB);
      t.forA = {b->collider, b->collider->attachedBody(), &b->collider->object(), a->collider, point, normalOnB, vA - vB};
      t.forB = {a->collider, a->collider->attachedBody(), &a->collider->object(), b->collider, point, -normalOnB, vB - vA};
      enters.push_back(t);
    }
  }
  touchPairs = std::move(touching);
  std::sort(enters.begin(), enters.end(), [](const Touch& x, const Touch& y) {
    return keyOf(*x.pair.a, *x.pair.b) < keyOf(*y.pair.a, *y.pair.b);
  });

  std::vector<PairState> exits, entered, stays;
  for (auto& [key, s] : triggerPairs)
    if (!overlapping.count(key)) exits.push_back(s);
  for (auto& [key, s] : overlapping) (triggerPairs.count(key) ? stays : entered).push_back(s);
  triggerPairs = std::move(overlapping);

  if (unloading) return;
  for (const Touch& t : enters) sendCollision(t);
  for (const PairState& s : exits) sendPair(TriggerEvent::Exit, s);
  for (const PairState& s : entered) sendPair(TriggerEvent::Enter, s);
  for (const PairState& s : stays) sendPair(TriggerEvent::Stay, s);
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
