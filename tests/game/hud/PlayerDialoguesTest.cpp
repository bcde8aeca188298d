// The player's spoken lines: the voice on the player, the chance per event, one line at a time,
// the master switch, and lists left empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Text.h"
#include "hud/SubtitleSwitch.h"
#include "engine/ui/CanvasGroup.h"
#include "progress/PlayerSettings.h"
#include "hud/gc_PlayerDialoguesManager.h"
#include "player/VantorFPSController.h"

namespace hudtest {
namespace {

using Type = gc_PlayerDialoguesManager::DialogueType;

/// A clip of `seconds` registered under `name`.
eng::AssetRef<eng::AudioClip> line(const std::string& name, double seconds = 0.5) {
  // At this rate a line of 0.5 s has 4000 samples. The tests count on the exact length when they
  // wait for a line to end.
  constexpr int kRate = 8000;
  eng::AudioClip::addAsset(
      eng::AudioClip::fromFloats(name, 1, kRate, std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.5f)));
  // The reference is made from the name alone, so the clip has to be registered under that same
  // name first.
  return eng::AssetRef<eng::AudioClip>(name);
}

// Builds a player and a dialogues manager, both inactive, so that a test can change frequencies,
// lists and switches before start() wakes them. The static Instance is cleared before and after,
// as it would otherwise point into an earlier test's world.
class Dialogues : public ::testing::Test {
 protected:
  Dialogues() {
    eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    gc_PlayerDialoguesManager::Instance.reset();
    eng::SceneObject& body = world.scene().createInactive("Player");
    player = &body.addComponent<VantorFPSController>();
    eng::SceneObject& managers = world.scene().createInactive("Managers");
    dialogues = &managers.addComponent<gc_PlayerDialoguesManager>();
    dialogues->KillsDialoguesList = {line("kill-a"), line("kill-b")};
    dialogues->PickupDialoguesList = {line("pickup-a")};
  }
  ~Dialogues() override { gc_PlayerDialoguesManager::Instance.reset(); }

  /// Wakes the manager (it looks for the player then).
  void start() {
    // The player has to be active first, because the manager looks for it only while waking.
    player->object().setActive(true);
    dialogues->object().setActive(true);
  }
  // Usable only after start() with a player present; until then DialogueSource is empty.
  eng::AudioSource& voice() const { return *dialogues->DialogueSource; }

  eng::TestWorld world;
  VantorFPSController* player = nullptr;
  gc_PlayerDialoguesManager* dialogues = nullptr;
};

TEST_F(Dialogues, WakingGivesThePlayerAVoiceWithTheDialoguePitchAndVolume) {
  start();
  EXPECT_EQ(gc_PlayerDialoguesManager::Instance.get(), dialogues);
  ASSERT_TRUE(dialogues->DialogueSource);
  // The source sits on the player's object, not on the manager's, so the voice moves with the
  // player.
  EXPECT_EQ(&voice().object(), &player->object());
  EXPECT_FLOAT_EQ(voice().pitch, 0.9f);
  EXPECT_FLOAT_EQ(voice().volume, 0.45f);
}

TEST_F(Dialogues, WithoutAPlayerRequestsAreSilent) {
  player->object().name = "Gone";
  // Destroyed at once and not at the end of the frame, so the manager waking on the next line
  // cannot find it.
  world.scene().destroyImmediate(player->object());
  dialogues->object().setActive(true);
  EXPECT_TRUE(world.log().contains("no VantorFPSController"));
  // At a frequency of 1 a request would surely speak, which leaves the missing player as the
  // reason for the silence.
  dialogues->killsDialogueFrequency = 1;
  dialogues->PlayDialogueClip(Type::Kills);
  EXPECT_FALSE(dialogues->DialogueSource);
}

TEST_F(Dialogues, AFrequencyOfOneSpeaksOnEveryEventWhileTheVoiceIsFree) {
  dialogues->killsDialogueFrequency = 1;
  start();
  for (int kill = 0; kill < 5; ++kill) {
    dialogues->PlayDialogueClip(Type::Kills);
    EXPECT_TRUE(voice().isPlaying()) << "kill " << kill;
    // 0.6 s outlasts the 0.5 s line, so the voice is free again for the next kill.
    world.run(0.6);
    EXPECT_FALSE(voice().isPlaying());
  }
}

TEST_F(Dialogues, AFrequencyOfZeroStaysSilent) {
  dialogues->killsDialogueFrequency = 0;
  dialogues->pickupDialogueFrequency = 0;
  start();
  // Chance is involved, so there are 100 requests in all: a stray chance of 5 percent would stay
  // silent through them less than once in a hundred runs.
  for (int i = 0; i < 50; ++i) {
    dialogues->PlayDialogueClip(Type::Kills);
    dialogues->PlayDialogueClip(Type::Pickup);
  }
  EXPECT_EQ(voice().voiceCount(), 0);
}

TEST_F(Dialogues, TwoKillsInOneFrameSayAtMostOneLine) {
  dialogues->killsDialogueFrequency = 1;
  start();
  dialogues->PlayDialogueClip(Type::Kills);
  dialogues->PlayDialogueClip(Type::Kills);
  EXPECT_EQ(voice().voiceCount(), 1);
  // 0.3 s into a line of 0.5 s, so the voice is still busy when the pickup comes.
  world.run(0.3);
  dialogues->PlayDialogueClip(Type::Pickup);
  EXPECT_EQ(voice().voiceCount(), 1) << "a running line is never cut off or joined";
}

TEST_F(Dialogues, SwitchedOffNothingIsSaid) {
  dialogues->killsDialogueFrequency = 1;
  dialogues->pickupDialogueFrequency = 1;
  // Both frequencies are 1, so the master switch alone accounts for the silence.
  dialogues->enableDialogues = false;
  start();
  dialogues->PlayDialogueClip(Type::Kills);
  dialogues->PlayDialogueClip(Type::Pickup);
  EXPECT_EQ(voice().voiceCount(), 0);
}

TEST_F(Dialogues, AnEmptyListIsSkippedWithOneWarning) {
  // Only the kills list is emptied; the pickup list keeps its clip for the last check.
  dialogues->KillsDialoguesList.clear();
  dialogues->killsDialogueFrequency = 1;
  dialogues->pickupDialogueFrequency = 1;
  start();
  dialogues->PlayDialogueClip(Type::Kills);
  dialogues->PlayDialogueClip(Type::Kills);
  EXPECT_EQ(voice().voiceCount(), 0);
  // Two requests met the empty list, but the warning is written once and does not fill the log on
  // every kill.
  EXPECT_EQ(world.log().count("dialogue list is empty"), 1);
  dialogues->PlayDialogueClip(Type::Pickup);
  EXPECT_EQ(voice().voiceCount(), 1) << "the other list still speaks";
}

TEST_F(Dialogues, TheContentTemplateSpeaksWithSynthesisedLines) {
  player->object().setActive(true);
  eng::SceneObject* authored = world.scene().templateObject("PlayerDialogues");
  ASSERT_NE(authored, nullptr);
  // The test works on a clone, so changing its frequency below leaves the stored template as it
  // was.
  eng::SceneObject& copy = world.scene().clone(*authored);
  copy.setActive(true);
  auto* placed = copy.getComponent<gc_PlayerDialoguesManager>();
  // The fixture's own manager was never activated, so the clone is the one that registers itself.
  ASSERT_EQ(gc_PlayerDialoguesManager::Instance.get(), placed);
  EXPECT_FLOAT_EQ(placed->killsDialogueFrequency, 0.85f);
  ASSERT_FALSE(placed->KillsDialoguesList.empty());
  ASSERT_FALSE(placed->PickupDialoguesList.empty());
  EXPECT_EQ(placed->KillsDialoguesText.size(), placed->KillsDialoguesList.size()) << "every line has its subtitle";
  EXPECT_EQ(placed->PickupDialoguesText.size(), placed->PickupDialoguesList.size());
  for (const auto* list : {&placed->KillsDialoguesList, &placed->PickupDialoguesList})
    for (const auto& clip : *list) {
      ASSERT_TRUE(clip) << clip.name;
      EXPECT_GT(clip->length(), 0.3f) << clip.name;
    }
  // With the authored 0.85 about one request in seven would be silent, so the frequency is raised
  // to make the check certain.
  placed->killsDialogueFrequency = 1;
  placed->PlayDialogueClip(Type::Kills);
  EXPECT_TRUE(placed->DialogueSource->isPlaying());
}

// Adds the subtitle bar and its text to the scene. Nothing hands them to the manager, so it has to
// find them itself when it wakes. A single clip with a single text means that whichever line is
// picked, the words are known.
class Subtitles : public Dialogues {
 protected:
  Subtitles() {
    // The bar starts active, so finding it hidden after start() shows that the manager did it.
    bar = &world.scene().create("PlayerSubtitle");
    words = &world.scene().create("Line", &bar->transform()).addComponent<eng::Text>();
    dialogues->KillsDialoguesList = {line("kill-only", 0.5)};
    dialogues->KillsDialoguesText = {"Got one."};
    dialogues->killsDialogueFrequency = 1;
    dialogues->subtitleLinger = 0.5f;
  }
  void setSubtitles(bool on) {
    // Loads all the values and changes one, so saving does not put the other settings back to
    // defaults.
    PlayerSettings::Values v = PlayerSettings::load();
    v.subtitles = on;
    PlayerSettings::save(v);
  }
  eng::SceneObject* bar = nullptr;
  eng::Text* words = nullptr;
};

TEST_F(Subtitles, ALineShowsItsWordsWhileItPlaysAndALittleLonger) {
  start();
  EXPECT_FALSE(bar->activeSelf()) << "hidden until a line is said";
  dialogues->PlayDialogueClip(Type::Kills);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_EQ(words->text, "Got one.");
  world.run(0.8);
  EXPECT_TRUE(bar->activeSelf()) << "the line (0.5 s) has ended, the linger (0.5 s) has not";
  // 1.2 s in all, past the 0.5 s of voice and the 0.5 s of linger.
  world.run(0.4);
  EXPECT_FALSE(bar->activeSelf());
}

TEST_F(Subtitles, TheSettingOffShowsNothingAndSwitchingItOffHidesTheLineAtOnce) {
  setSubtitles(false);
  start();
  dialogues->PlayDialogueClip(Type::Kills);
  EXPECT_TRUE(voice().isPlaying()) << "the voice still speaks";
  EXPECT_FALSE(bar->activeSelf());
  // Lets the first line run out, since a request during it would be refused and show nothing.
  world.run(1.5);
  setSubtitles(true);
  dialogues->PlayDialogueClip(Type::Kills);
  ASSERT_TRUE(bar->activeSelf());
  setSubtitles(false);
  // One step is far shorter than the line, so the bar can only have gone because of the setting.
  world.step(1);
  EXPECT_FALSE(bar->activeSelf());
}

TEST_F(Subtitles, ALineWithoutWordsShowsNoBar) {
  // The clip stays while its text is removed: a missing text costs the bar but not the voice.
  dialogues->KillsDialoguesText.clear();
  start();
  dialogues->PlayDialogueClip(Type::Kills);
  EXPECT_TRUE(voice().isPlaying());
  EXPECT_FALSE(bar->activeSelf());
}

TEST_F(Subtitles, TheCaptionBarFollowsTheSettingFrameByFrame) {
  eng::SceneObject& caption = world.scene().createInactive("Caption Bar");
  auto& group = caption.addComponent<eng::CanvasGroup>();
  caption.addComponent<SubtitleSwitch>();
  caption.setActive(true);
  world.step(1);
  EXPECT_EQ(group.alpha, 1) << "on by default";
  setSubtitles(false);
  world.step(1);
  EXPECT_EQ(group.alpha, 0);
  // Going back to the defaults turns subtitles on again, and the bar follows on the next step.
  PlayerSettings::reset();
  world.step(1);
  EXPECT_EQ(group.alpha, 1);
}

}  // namespace
}  // namespace hudtest
