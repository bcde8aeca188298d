#include "engine/physics/detail/DynamicsWorld.h"

namespace eng::detail {

namespace {
constexpr int kNoPlace = -1;
}

void DynamicsWorld::notePlace(int sizeBefore) {
  const int size = m_nonStaticRigidBodies.size();
  if (size > sizeBefore) m_nonStaticRigidBodies[size - 1]->setUserIndex3(size - 1);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body);
  notePlace(before);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  notePlace(before);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  btAlignedObjectArray<btRigidBody*>& list = m_nonStaticRigidBodies;
  const int i = body->getUserIndex3();
  // A place that does not hold the body (it never was in the list) leaves it to Bullet's search.
  if (i < 0 || i >= list.size() || list[i] != body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    return;
  }
  // As Bullet's own removal: the last body moves into the freed place.
  const int last = list.size() - 1;
  list.swap(i, last);
  list.pop_back();
  if (i < last) list[i]->setUserIndex3(i);
  body->setUserIndex3(kNoPlace);
  btCollisionWorld::removeCollisionObject(body);
}

}  // namespace eng::detail
