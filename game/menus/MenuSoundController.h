/*
 * Holds one audio source and the clips played through it, with argument-free public operations
 * that all end in the private play(). A further sound needs a clip field and an operation here,
 * plus its entries in fields() and the operation list of the source file.
 */
#pragma once
// The menus' button sounds: each operation plays one clip once on AS, over whatever plays.
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class AudioSource;
}

class MenuSoundController : public eng::Behaviour {
 public:
  eng::Ref<eng::AudioSource> AS;
  eng::AssetRef<eng::AudioClip> EmptyGunSound;
  eng::AssetRef<eng::AudioClip> ButtonPressSoundLound;
  eng::AssetRef<eng::AudioClip> ShopSound;
  eng::AssetRef<eng::AudioClip> MapSound;
  eng::AssetRef<eng::AudioClip> WeaponChangeSound;
  eng::AssetRef<eng::AudioClip> PlaySound;

  void fields(eng::FieldVisitor& v) override;
  void PlayEmptyGunSound();
  void PlayClickSound();
  void PlayEmptyMapSound();
  void PlayWeaponChangeSound();
  void PlayButtonPressSoundLoud();
  void PlayShopSound();

 private:
  void play(const eng::AssetRef<eng::AudioClip>& clip);
};
