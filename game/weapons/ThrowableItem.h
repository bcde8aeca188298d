#pragma once
// A thrown item in flight and after: by its switches it sticks to what it hits (and rides along
// with it), starts a noise that draws zombies, and detonates after its delay, pushing bodies and
// hurting or killing what stands in its radius with a clear line to it.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class ConfigurableJoint;
}
class VantorFPSController;

class ThrowableItem : public eng::Behaviour {
 public:
  std::string ItemName;
  /// Blast radius, reach of its noise and hearing distance of its detonation (m).
  float affectRadius = 15;
  /// Layers the blast reaches, and layers that shield characters from it.
  eng::LayerMask _hitMask = 0;
  eng::LayerMask _obstacleMask = 0;
  eng::Ref<eng::SceneObject> DetonateFX;
  eng::AssetRef<eng::AudioClip> DetonateSFX;
  eng::AssetRef<eng::AudioClip> AttractSoundSFX;
  /// Seconds to detonation (from the launch, or from sticking).
  float DetonateDelay = 5;
  float forceAmtOnRigidbodies = 25;
  int damage = 100;
  bool KillAllNearby = true;
  bool isSticky = false;
  bool isSoundAttractor = false;
  bool shouldDetonate = true;
  bool destroyObjectOnDetonate = false;
  bool canHitOurself = true;
  /// The player who threw it.
  eng::Ref<VantorFPSController> _myController;
  eng::EventList OnDetonateEvent;
  bool hasStucked = false;
  bool hasMadeSound = false;
  /// What it stuck to or first hit.
  eng::Ref<eng::SceneObject> collidedWith;
  eng::Ref<eng::ConfigurableJoint> _cj;

  /// Seconds the item and a leftover joint outlive its delay.
  static constexpr double kLingerSeconds = 20;
  /// Seconds the detonation effect stays.
  static constexpr double kEffectSeconds = 2;
  /// A dog's health taken by a blast that does not kill outright.
  static constexpr int kHealthScriptBlastDamage = 200;
  /// Damage that ends any character at once.
  static constexpr int kLethalDamage = 1000000;

  void fields(eng::FieldVisitor& v) override;
  /// Looks its sounds up as it loads (a synthesised detonation takes milliseconds to make), so
  /// the first blast of a level does not make it in the frame it goes off.
  void onLoaded() override;
  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onCollisionEnter(const eng::Collision& c) override;

  void OnDetonate();
  void StickyItem(const eng::Collision& c);
  void SoundAttractorItem(const eng::Collision& c);
  void AddConfigurableJoint();
  /// Gives `target` the world scale `scale`.
  static void SetGlobalScale(eng::SceneObject& target, eng::Vec3 scale);

 private:
  /// The first-hit rule of sticking and noise: the player is never what it hits.
  void noteHit(const eng::Collision& c);
  void scheduleDetonation();
  void release();
  /// Pushes and hits what is in the radius; returns how many objects it hit.
  int blast(eng::Vec3 centre);
  bool clearLine(eng::Vec3 from, const eng::SceneObject& target) const;
  bool detonated_ = false;
  bool released_ = false;
};
