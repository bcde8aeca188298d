#pragma once
// The player's hit points, owned by the player controller: damage, fall damage, the vignette
// flash and the hit and death sounds.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Types.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"
#include "player/DeathVantor.h"

namespace eng {
class AudioSource;
class CanvasGroup;
}  // namespace eng

class VantorFPSController;

class PlayerHealth {
 public:
  using Clips = std::vector<eng::AssetRef<eng::AudioClip>>;

  int Health = 100;
  float fallDamageTimer = 2;
  float fallDamagePerSecond = 25;
  float ShakeDuration = 0.1f;
  float ShakeAmount = 0.25f;
  float DamageVignetteDuration = 0.35f;
  eng::Ref<eng::CanvasGroup> DamageVignette;
  Clips HitSounds;
  Clips DeathSounds;
  eng::Ref<eng::AudioSource> source;
  DeathVantor deathVantor;
  eng::Ref<VantorFPSController> _controller;
  /// 0 before initialisation means the player starts at full health.
  int currentHealth = 0;
  /// Set when the controller dies; nothing of the play HUD shows again for this player.
  bool isDead = false;

  void fields(eng::FieldVisitor& v);
  /// Called by the controller before its first frame.
  void Initialize(VantorFPSController& controller);
  /// Takes `amount` hit points (none while invincible); at 0 or below the player dies.
  void OnDamage(int amount);
  /// The same for a hit from an attacker at `attacker` (world point): the HUD's damage
  /// direction indicator points at it.
  void OnDamageFrom(int amount, eng::Vec3 attacker);
  /// Landing after `_timer` seconds in the air: hurts from fallDamageTimer seconds on.
  void CalculateFallDamage(float _timer);
  /// Fades the damage vignette in, holds it and fades it out.
  eng::Routine ShowDamageVignette();
  /// A random clip of `ac` at a slightly random pitch, unless the source is still playing.
  void PlaySound(const Clips& ac);
};
