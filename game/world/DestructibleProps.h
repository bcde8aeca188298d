#pragma once
// A level object built from pieces under one root that breaks when its health runs out: the
// pieces come loose and are blown apart, an effect and a sound play, the player may speak his
// kill line, items may drop, and after a delay the pieces fade and the prop is removed. A blast
// breaks it apart at once, without effect, sound, line or drop.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/runtime/Behaviour.h"
#include "world/HealthbarOwner.h"

namespace eng {
class MeshRenderer;
}

class DestructibleProps : public eng::Behaviour, public HealthbarOwner {
 public:
  int Health = 100;
  /// Explosion force on each piece when the prop breaks, and its radius (m).
  float _destructionForce = 10;
  float range = 5;
  /// Fade the pieces out and remove the prop after breaking.
  bool fadeMesh = true;
  /// Seconds from breaking to the fade (also the item drop's delay), and of the fade itself.
  float fadeMeshDelay = 5;
  float fadeMeshDuration = 0.5f;
  /// Effect copied onto the root when the prop breaks (an inactive object, usually a child).
  eng::Ref<eng::SceneObject> destructionFX;
  eng::AssetRef<eng::AudioClip> destructionSFX;
  /// Its shader replaces the pieces' shaders for the fade; none: the lit fading shader.
  eng::AssetRef<eng::Material> faderMaterial;
  /// Every renderer at or below the root: the pieces.
  std::vector<eng::Ref<eng::MeshRenderer>> childRenderers;
  eng::Ref<Healthbar> healthBar;
  bool hasExploded = false;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;

  /// A hit of `amount` points; 0 or less left breaks the prop.
  void OnDamage(int amount);
  /// A blast at `pos` breaks the prop apart at once (only the first does anything).
  void OnExplosion(float forceAmt, eng::Vec3 pos, float radius);
  /// Breaks the prop now, whatever its health; for event lists.
  void DestroyObject();
  eng::Routine FadeMesh();

  int healthbarHealth() const override { return Health; }
  void setHealthbar(Healthbar* bar) override;
  int healthbarRank() const override { return kPropRank; }

 private:
  void disableRootCollider();
};
