#pragma once
// The Bullet world of a PhysicsWorld. Bullet finds a leaving rigid body by walking its whole list
// of moving bodies; here each body keeps its place in that list (its user index 3), so the deaths
// of a crowd, each taking a body out, do not walk thousands of bones apiece. The list keeps the
// order Bullet gives it (the last body takes the leaver's place), so the simulation is the same.
#include <btBulletDynamicsCommon.h>

namespace eng::detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

 private:
  /// Records the place of a body the list just took in.
  void notePlace(int sizeBefore);
};

}  // namespace eng::detail
