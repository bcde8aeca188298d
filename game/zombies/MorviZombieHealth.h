#pragma once
// The zombie's hit points: the one damage entry for every source, hit reactions with their
// freeze, the choice of death, and the fade of the body afterwards.
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"
#include "zombies/DeathType.h"

namespace eng {
class Animator;
class MeshRenderer;
}
namespace zombies {
class Healthbar;
}
class MorviZombieStateManager;

class MorviZombieHealth {
 public:
  int Health = 100;
  int hitReactionsAvailable = 3;
  DeathType _DeathType = DeathType::Animation;
  int DeathID = 1;
  float _cooldownTimer = 0.85f;
  bool lookAtCameraOnHit = true;
  bool fadeZombieMesh = false;
  eng::AssetRef<eng::Material> faderMaterial;
  std::vector<eng::Ref<eng::MeshRenderer>> allRenderers;
  float fadeDelay = 0.5f;
  float fadeDuration = 0.5f;
  int CurrentHealth = 0;
  bool DisableMotion = false;
  bool cooldown = false;
  float _timer = 0;
  eng::Ref<zombies::Healthbar> healthBar;
  eng::Ref<MorviZombieStateManager> _stateManager;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _MorviAgent;
  int i = 1;

  /// Strength and radius of the explosion that throws a ragdoll.
  static constexpr float kRagdollForce = 500;
  static constexpr float kRagdollRadius = 10;

  void fields(eng::FieldVisitor& v);
  void Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// Takes `amt` points (every source of damage); dies once at 0 or below.
  void onDamage(int amt);
  /// Plays the next hit reaction and turns the zombie to face the camera.
  void HitReaction();
  /// The hit freeze, at the start of every physics step of a living zombie.
  void ZombieGotHit();
  /// Waits `fadeDelay`, fades `allRenderers` out over `fadeDuration`, then destroys the zombie.
  eng::Routine FadeOnDeath();
};
