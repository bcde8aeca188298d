#pragma once
// A soldier's health: damage from any source, hit reactions that freeze it while they play and
// for `_cooldownTimer` seconds after, and its death with an optional fade-out.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
class MeshRenderer;
class NavMeshAgent;
}  // namespace eng
class ShooterAIStateManager;
class Healthbar;

class ShooterAIHealth {
 public:
  int Health = 100;
  /// Hit reaction variants in the animation controller.
  int hitReactionsAvailable = 3;
  int DeathID = 1;
  /// Seconds the soldier stays frozen after a hit reaction has ended.
  float _cooldownTimer = 0.85f;
  /// Turn towards the current attack target when hit.
  bool lookAtCameraOnHit = true;
  eng::AssetRef<eng::AudioClip> DeathSound;
  std::vector<eng::AssetRef<eng::AudioClip>> HitSound;
  bool FadeMesh = false;
  eng::AssetRef<eng::Material> faderMaterial;
  std::vector<eng::Ref<eng::MeshRenderer>> allRenderers;
  float fadeDelay = 0.5f;
  float fadeDuration = 0.5f;
  bool DisableMotion = false;
  bool cooldown = false;
  float _timer = 0;
  eng::Ref<ShooterAIStateManager> _stateManager;
  /// The floating bar over the soldier (it sets itself here when it starts); optional.
  eng::Ref<Healthbar> healthBar;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _shooterAIAgent;
  /// The next hit reaction variant (1 to hitReactionsAvailable).
  int i = 1;

  void fields(eng::FieldVisitor& v);
  void Initialize(ShooterAIStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// Takes `amt` hit points (a companion only when it may be hurt); dies below 1, else reacts.
  void onDamage(int amt);
  /// The hit animation, its sound and the turn towards the attacker.
  void HitReaction();
  /// The hit freeze of one physics step.
  void AIGotHit();
  /// Waits, fades the body out and removes the soldier.
  eng::Routine FadeOnDeath();
};
