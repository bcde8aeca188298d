#pragma once
// A headless engine with the physics world, stepped frame by frame, and helpers that build
// colliders and bodies in one line. Project settings are restored after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testkit/TestWorld.h"

namespace physics_test {

/// Records every contact message its object receives, as "enter:Other", "stay:Other", ...
struct ContactLog : eng::Behaviour {
  std::vector<std::string> events;
  std::vector<eng::Collision> collisions;
  void onTriggerEnter(eng::Collider& c) override { events.push_back("enter:" + c.object().name); }
  void onTriggerStay(eng::Collider& c) override { events.push_back("stay:" + c.object().name); }
  void onTriggerExit(eng::Collider& c) override { events.push_back("exit:" + c.object().name); }
  void onCollisionEnter(const eng::Collision& c) override {
    events.push_back("hit:" + c.object->name);
    collisions.push_back(c);
  }
  int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : saved_(eng::project()), physics(world.engine().addSystem<eng::PhysicsWorld>()) {}
  ~PhysicsTest() override { eng::project() = saved_; }

  eng::Scene& scene() { return world.scene(); }
  /// Runs `n` frames of one physics step each.
  void steps(int n = 1) { world.step(n, 0.02); }

  /// An object at a world position, or at a local position under `parent`.
  eng::SceneObject& object(const std::string& name, eng::Vec3 pos = eng::Vec3(0), eng::Transform* parent = nullptr) {
    eng::SceneObject& o = scene().create(name, parent);
    if (parent)
      o.transform().setLocalPosition(pos);
    else
      o.transform().setPosition(pos);
    return o;
  }
  eng::SphereCollider& sphere(const std::string& name, eng::Vec3 pos, float radius, bool trigger = false) {
    auto& c = object(name, pos).addComponent<eng::SphereCollider>();
    c.setRadius(radius);
    c.setTrigger(trigger);
    return c;
  }
  eng::BoxCollider& box(const std::string& name, eng::Vec3 pos, eng::Vec3 size, bool trigger = false) {
    auto& c = object(name, pos).addComponent<eng::BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
    return c;
  }
  /// A big static floor whose top is at y = 0.
  eng::BoxCollider& floor(float halfSize = 50) {
    return box("Floor", {0, -0.5f, 0}, {2 * halfSize, 1, 2 * halfSize});
  }
  eng::RigidBody& body(eng::Collider& c, bool kinematic = false, bool gravity = true) {
    auto& rb = c.object().addComponent<eng::RigidBody>();
    rb.setKinematic(kinematic);
    rb.setUseGravity(gravity);
    return rb;
  }
  ContactLog& listen(eng::Collider& c) { return c.object().addComponent<ContactLog>(); }

  eng::TestWorld world;

 private:
  eng::ProjectSettings saved_;

 protected:
  eng::PhysicsWorld& physics;
};

}  // namespace physics_test
