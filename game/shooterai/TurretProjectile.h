#pragma once
// A pooled rocket: pushed along its nose every frame and, with a target, turned towards it a few
// degrees at a time. It explodes at its first trigger contact or after ten seconds and goes back
// to the "Rocket" pool; the player, a zombie or a soldier it touches takes its damage.
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Listed.h"
#include "engine/runtime/Routine.h"

namespace eng {
class Collider;
class RigidBody;
}  // namespace eng

class TurretProjectile : public eng::Behaviour, public eng::Listed<TurretProjectile> {
 public:
  eng::Ref<eng::Collider> _col;
  eng::Ref<eng::RigidBody> _rbody;
  /// This flight's explosion copy (made at launch when an effect is given).
  eng::Ref<eng::SceneObject> explodefx;
  eng::AssetRef<eng::AudioClip> explosionSFX;
  /// What the rocket homes in on.
  eng::Ref<eng::SceneObject> Target;
  /// Push along the nose every frame (N).
  float force = 0;
  /// Most the rocket turns towards its target per frame (degrees).
  float rotateAmount = 0;
  int Damage = 0;

  /// Seconds a rocket flies at most.
  static constexpr double kLifetime = 10;
  /// Seconds the explosion effect stays after the blast.
  static constexpr double kExplosionLifetime = 3;

  void fields(eng::FieldVisitor& v) override;
  void onFrame() override;
  void onTriggerEnter(eng::Collider& other) override;

  /// Launch settings; a null `target` keeps Target as it is.
  void InitializeProjectile(float forwardForce, float rotateAmt, eng::SceneObject* explodeFX,
                            const eng::AssetRef<eng::AudioClip>& explodeSFX, int damageToGive,
                            eng::SceneObject* target);
  /// The life routine: the collider becomes a trigger, the body flies; after kLifetime, Explode().
  eng::Routine InitializeReferences();
  /// The blast: effect and sound at the rocket, then back into the "Rocket" pool.
  void Explode();
};
