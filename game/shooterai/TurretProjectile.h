#pragma once
// A pooled rocket (stand-in: what the weapons call; flight, homing and blast arrive with the
// turrets).
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class TurretProjectile : public eng::Behaviour {
 public:
  /// What the rocket homes in on.
  eng::Ref<eng::SceneObject> Target;
  float force = 0;
  float rotateAmount = 0;
  int Damage = 0;

  void fields(eng::FieldVisitor& v) override;
  /// Launch settings; a null `target` keeps Target as it is.
  void InitializeProjectile(float forwardForce, float rotateAmt, eng::SceneObject* explodeFX,
                            const eng::AssetRef<eng::AudioClip>& explodeSFX, int damageToGive,
                            eng::SceneObject* target);
  /// Ends the flight (a shot that hits a rocket sets it off).
  void Explode();
};
