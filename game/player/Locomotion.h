#pragma once
// The player's speeds, heights and movement sounds, owned by the player controller.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"
#include "player/PlayerStates.h"

namespace eng {
class AudioSource;
}  // namespace eng

class PlayerHealth;

class Locomotion {
 public:
  using Clips = std::vector<eng::AssetRef<eng::AudioClip>>;

  PlayerStates CurrentPlayerState = PlayerStates::Idle;
  float walkSpeed = 1;
  float crouchSpeed = 1;
  float runSpeed = 4.5f;
  float jumpSpeed = 7.5f;
  float fallSpeed = 5;
  float gravityEffector = 2.5f;
  float crouchHeight = 1;
  float normalHeight = 2;
  float HearRange = 3;
  Clips FootStepSounds_Slow;
  Clips FootStepSounds_Fast;
  Clips JumpSound;
  Clips LandSound;
  eng::Ref<eng::AudioSource> footStepSource;
  float footSoundDelay = 0;

  void fields(eng::FieldVisitor& v);
  /// Footsteps for the life of the controller, paced by footSoundDelay; silent once `health` is out.
  eng::Routine PlayFootSound(const PlayerHealth& health);
  /// One random jump (true) or landing (false) clip, once at full volume.
  void PlayJumpNLandSound(bool isJumping);
  /// The speed boost's extra speed while that power-up runs, else 0.
  float SpeedBoostEnabled() const;

  /// Plays one random clip of `clips` once on footStepSource; an empty list plays nothing.
  void playRandom(const Clips& clips);
};
