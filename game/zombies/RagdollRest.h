#pragma once
// Lays a ragdoll to rest: once its bodies have moved less than `restSpeed` for `restSeconds`, all
// of them are put to sleep together, so a body on the ground lies still instead of twitching where
// its joints' limits and the ground contacts fight, and costs the physics nothing. Something
// moving that touches it, or a blast, wakes it; it is laid to rest again once it has settled.
#include <vector>

#include "engine/data/Fields.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

class RagdollRest : public eng::Behaviour {
 public:
  /// The ragdoll's bodies; left empty, every rigid body below the object when it starts.
  std::vector<eng::Ref<eng::RigidBody>> bodies;
  /// Fastest a body's centre may move (m/s) while the ragdoll counts as settling.
  float restSpeed = 0.35f;
  /// Seconds every body must stay below `restSpeed` before the ragdoll is laid to rest.
  float restSeconds = 1.0f;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  float settled_ = 0;
};
