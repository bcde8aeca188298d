// The saved sound and music volumes: the sliders save them, and the menus and the level apply
// them when they start, to the mixer's groups and to the sources and sliders they name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Prefs.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Slider.h"
#include "level/GameControllerScript.h"
#include "menus/MainMenuControllerScript.h"
#include "menus/VolumeSettings.h"

namespace {

// Follows a volume between a slider, its stored value, the mixer group and the audio sources.
// Saving writes a value key and a separate flag key and moves the mixer group; a starting menu or
// level reads them back, and a value without its flag is ignored. Every test has an empty store
// and a silent audio system, so a test that wants a volume applied at start must save it before
// calling menu().
class Volumes : public ::testing::Test {
 protected:
  // The mixer pointer refers to a system added to the world's engine, and is set before any test
  // body uses it.
  Volumes() {
    eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    mixer = &world.engine().addSystem<eng::AudioSystem>(eng::AudioOutputKind::Silent);
    world.scene().setName("Main Menu");  // no environment preselection
  }

  /// The main menu with its two sliders at `sound` and `music`, past its first frame.
  MainMenuControllerScript& menu(float sound, float music) {
    // Created inactive so that both sliders are wired and hold their values before the menu
    // starts. A saved volume then replaces the slider's value during the step, and an unsaved one
    // leaves it.
    auto& o = world.scene().createInactive("Menu");
    auto& m = o.addComponent<MainMenuControllerScript>();
    m.soundslider.reset(&world.scene().create("Sound").addComponent<eng::Slider>());
    m.musicslider.reset(&world.scene().create("Music").addComponent<eng::Slider>());
    m.soundslider->setValue(sound);
    m.musicslider->setValue(music);
    o.setActive(true);
    world.step();
    return m;
  }

  eng::AudioSource& source(const char* name, float volume) {
    auto& s = world.scene().create(name).addComponent<eng::AudioSource>();
    s.volume = volume;
    return s;
  }

  eng::TestWorld world;
  eng::AudioSystem* mixer = nullptr;
};

TEST_F(Volumes, SlidersSaveTheirValueClampedAndTheMixerFollowsAtOnce) {
  struct Case {
    float slider, saved;
  };
  auto& m = menu(1, 1);
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{0.25f, 0.25f}, Case{-0.5f, 0}, Case{1.5f, 1}}) {
    SCOPED_TRACE(c.slider);
    // Setting the value silently leaves the explicit soundSaved() call as the one save under test.
    // For 1.5 the store, the slider and the mixer must all end at 1.
    m.soundslider->setValueWithoutNotify(c.slider);  // a slider with a wider range than 0..1
    m.soundSaved();
    // The fallback of -1 keeps a missing key apart from a saved volume of 0.
    EXPECT_EQ(eng::prefs().getFloat("soundset", -1), c.saved);
    EXPECT_EQ(eng::prefs().getFloat("soundsetstart"), 1.0f);
    EXPECT_EQ(m.soundslider->value(), c.saved);
    EXPECT_EQ(mixer->groupVolume(eng::AudioGroup::Effects), c.saved);
  }
  // Saving the sound must not mark the music as saved, or the next start would apply a value
  // nobody chose.
  EXPECT_FALSE(eng::prefs().hasKey("musicsetstart"));
  EXPECT_EQ(mixer->groupVolume(eng::AudioGroup::Music), 1.0f);
}

TEST_F(Volumes, BeforeAnySaveNothingChanges) {
  eng::prefs().setFloat("soundset", 0.2f);  // a value without its flag is not a saved value
  auto& m = menu(0.7f, 0.6f);
  EXPECT_EQ(m.soundslider->value(), 0.7f);
  EXPECT_EQ(m.musicslider->value(), 0.6f);
  EXPECT_EQ(mixer->groupVolume(eng::AudioGroup::Effects), 1.0f);
  EXPECT_EQ(mixer->groupVolume(eng::AudioGroup::Music), 1.0f);
}

TEST_F(Volumes, ASavedVolumeIsAppliedWhenAMenuStarts) {
  VolumeSettings::save(VolumeChannel::Music, 0.3f);
  mixer->setGroupVolume(eng::AudioGroup::Music, 1);  // as a fresh process starts
  auto& m = menu(0.7f, 0.6f);
  EXPECT_EQ(m.musicslider->value(), 0.3f);
  // The channels are decided separately: sound was never saved, so its slider keeps 0.7.
  EXPECT_EQ(m.soundslider->value(), 0.7f);
  EXPECT_EQ(mixer->groupVolume(eng::AudioGroup::Music), 0.3f);
}

TEST_F(Volumes, TheLevelSetsItsMusicSourcesToTheMusicValueOnly) {
  VolumeSettings::save(VolumeChannel::Music, 0.3f);
  auto& o = world.scene().create("GameController");
  auto& level = o.addComponent<GameControllerScript>();
  // In the level these fields hold audio sources, not sliders, so the result is read from their
  // volume.
  level.soundslider.reset(&source("Effects", 0.8f));
  level.musicslider.reset(&source("Music", 0.5f));
  level.allsoundscontrol.reset(&source("All", 0.5f));
  level.showSoundAndMusicSliderValues();
  EXPECT_EQ(level.musicslider->volume, 0.3f);
  EXPECT_EQ(level.allsoundscontrol->volume, 0.3f);
  EXPECT_EQ(level.soundslider->volume, 0.8f);
}

TEST_F(Volumes, StoredValuesThatAreNotVolumesAreRefusedOrClamped) {
  struct Case {
    const char* name;
    void (*store)();
    // With -1 the source and the mixer must keep their starting volumes of 0.8 and 0.9, which
    // differ from both clamped results, 0 and 1.
    float applied;  // < 0: nothing applied
  };
  const Case cases[] = {
      {"String", [] { eng::prefs().setString("soundset", "0.5"); }, -1},
      {"NaN", [] { eng::prefs().setFloat("soundset", std::nanf("")); }, -1},
      {"Huge", [] { eng::prefs().setFloat("soundset", 1e30f); }, 1},
      {"Negative", [] { eng::prefs().setFloat("soundset", -3); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The warning is logged once until this reset, so the second refused case would otherwise
    // count none.
    eng::log::resetOnce();
    world.log().clear();
    mixer->setGroupVolume(eng::AudioGroup::Effects, 0.9f);
    // Without the flag the stored value would be ignored before its type or range mattered.
    eng::prefs().setFloat("soundsetstart", 1);
    c.store();
    auto& s = source("Effects", 0.8f);
    VolumeSettings::apply({&s}, {});
    EXPECT_EQ(s.volume, c.applied < 0 ? 0.8f : c.applied);
    EXPECT_EQ(mixer->groupVolume(eng::AudioGroup::Effects), c.applied < 0 ? 0.9f : c.applied);
    EXPECT_EQ(world.log().count("is not a number"), c.applied < 0 ? 1 : 0);
  }
}

}  // namespace
