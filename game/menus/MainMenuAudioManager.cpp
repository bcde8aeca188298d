/*
 * Keeps one sound player for the menus and passes clip names on to its entries. Waking settles
 * which manager holds Instance, and only that one goes on to add audio sources and start the
 * music. playMenuClip reaches it through Instance, so callers need no reference of their own.
 */
#include "menus/MainMenuAudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"

ENG_COMPONENT(MainMenuAudioManager);
ENG_OPERATION(MainMenuAudioManager, PlayAudioClip);
ENG_OPERATION(MainMenuAudioManager, DestroyAudioManager);

void MainMenuAudioManager::fields(eng::FieldVisitor& v) {
  v("MainMenuAudioClip", MainMenuAudioClip);
  v("audioDatas", audioDatas);
}

void MainMenuAudioManager::onWake() {
  MainMenuAudioManager* live = Instance.get();
  // A manager already marked for destruction can still be in Instance, so a new one takes its
  // place.
  if (!live || live->destroyRequested())
    Instance.reset(this);
  else
    scene().destroy(object());
  scene().keepAcrossLoads(object());
  if (Instance.get() != this) return;

  for (AudioData& d : audioDatas) d.AddAudioSource(object());
  if (MainMenuAudioClip.empty()) return;
  // Looping and the music group are set before the clip is started below.
  for (AudioData& d : audioDatas)
    if (d.ClipName == MainMenuAudioClip)
      if (eng::AudioSource* s = d.mySource()) s->loop = true, s->group = eng::AudioGroup::Music;
  PlayAudioClip(MainMenuAudioClip);
}

void MainMenuAudioManager::PlayAudioClip(std::string_view ClipName) {
  for (AudioData& d : audioDatas)
    if (d.ClipName == ClipName) d.PlayAudioClip();
}

void MainMenuAudioManager::DestroyAudioManager() {
  for (AudioData& d : audioDatas)
    if (eng::AudioSource* s = d.mySource()) s->volume = 0;
  scene().destroy(object());
}

void playMenuClip(std::string_view clipName) {
  MainMenuAudioManager* manager = MainMenuAudioManager::Instance.get();
  if (manager && !manager->destroyRequested()) manager->PlayAudioClip(clipName);
}
