#pragma once
// Small behaviours that glue objects, sounds and path movers into cutscenes.
#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class AudioSource;
class AudioClip;
class PathMover;
}  // namespace eng

/// Stops the cutscene zombie named Zombiename when it walks into the trigger, then shakes `cam`.
class detectzombiecutscene : public eng::Behaviour {
 public:
  std::string Zombiename;
  eng::Ref<eng::SceneObject> cam;
  void fields(eng::FieldVisitor& v) override;
  void onTriggerEnter(eng::Collider& other) override;
};

/// Starts its own path mover and sound two seconds after its first frame.
class waitformove : public eng::Behaviour {
 public:
  eng::Ref<eng::PathMover> splinemove;
  eng::Ref<eng::AudioSource> audiosource;
  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
};

/// Switches its own object off three seconds after being enabled.
class objectfalse : public eng::Behaviour {
 public:
  void onEnabled() override;
};

/// Switches AllObjects off while enabled; element 0 comes back when disabled.
class objectfalsee : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::SceneObject>> AllObjects;
  void fields(eng::FieldVisitor& v) override;
  void onEnabled() override;
  void onDisabled() override;
};

/// Shows the skip button after five seconds; brings the fire selection back when disabled.
class ondisableobject : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> Fireselection;
  eng::Ref<eng::SceneObject> SkipButton;
  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onDisabled() override;
};

/// Destroys the cutscene's extra objects before its first frame.
class destroyobjects : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::SceneObject>> ExtraObjectsofcutscenes;
  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
};

class OnEnableDisableEvents : public eng::Behaviour {
 public:
  eng::EventList OnEnableEvents;
  eng::EventList OnDisableEvents;
  void fields(eng::FieldVisitor& v) override;
  void onEnabled() override;
  void onDisabled() override;
};

/// Runs its event lists when a collider tagged ActivatorTag enters or leaves its trigger.
class OnTriggerEnterExit : public eng::Behaviour {
 public:
  std::string ActivatorTag;
  eng::EventList OnTriggerEnterEvents;
  eng::EventList OnTriggerExitEvents;
  void fields(eng::FieldVisitor& v) override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
};

/// Named one-shot sounds for animation events and event lists.
class SoundHelperScript : public eng::Behaviour {
 public:
  eng::Ref<eng::AudioSource> AS;
  eng::AssetRef<eng::AudioClip> Scream, JumpScare, ZombieEatingFlesh, DogBark, SoldierWalk, GunLoad, HeadShot;
  void fields(eng::FieldVisitor& v) override;
  void PlayHeadShot();
  void PlaySoldierWalk();
  void PlayGunLoad();
  void PlayDogBark();
  void PlayScream();
  void PlayJumpScare();
  void PlayZombieEatingFlesh();

 private:
  void play(const eng::AssetRef<eng::AudioClip>& clip);
};
