// The player's spoken lines: the voice on the player, the chance per event, one line at a time,
// the master switch, and lists left empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "hud/gc_PlayerDialoguesManager.h"
#include "player/VantorFPSController.h"

namespace hudtest {
namespace {

using Type = gc_PlayerDialoguesManager::DialogueType;

/// A clip of `seconds` registered under `name`.
eng::AssetRef<eng::AudioClip> line(const std::string& name, double seconds = 0.5) {
  constexpr int kRate = 8000;
  eng::AudioClip::addAsset(
      eng::AudioClip::fromFloats(name, 1, kRate, std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.5f)));
  return eng::AssetRef<eng::AudioClip>(name);
}

class Dialogues : public ::testing::Test {
 protected:
  Dialogues() {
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
    player->object().setActive(true);
    dialogues->object().setActive(true);
  }
  eng::AudioSource& voice() const { return *dialogues->DialogueSource; }

  eng::TestWorld world;
  VantorFPSController* player = nullptr;
  gc_PlayerDialoguesManager* dialogues = nullptr;
};

TEST_F(Dialogues, WakingGivesThePlayerAVoiceWithTheDialoguePitchAndVolume) {
  start();
  EXPECT_EQ(gc_PlayerDialoguesManager::Instance.get(), dialogues);
  ASSERT_TRUE(dialogues->DialogueSource);
  EXPECT_EQ(&voice().object(), &player->object());
  EXPECT_FLOAT_EQ(voice().pitch, 0.9f);
  EXPECT_FLOAT_EQ(voice().volume, 0.45f);
}

TEST_F(Dialogues, WithoutAPlayerRequestsAreSilent) {
  player->object().name = "Gone";
  world.scene().destroyImmediate(player->object());
  dialogues->object().setActive(true);
  EXPECT_TRUE(world.log().contains("no VantorFPSController"));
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
    world.run(0.6);
    EXPECT_FALSE(voice().isPlaying());
  }
}

TEST_F(Dialogues, AFrequencyOfZeroStaysSilent) {
  dialogues->killsDialogueFrequency = 0;
  dialogues->pickupDialogueFrequency = 0;
  start();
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
  world.run(0.3);
  dialogues->PlayDialogueClip(Type::Pickup);
  EXPECT_EQ(voice().voiceCount(), 1) << "a running line is never cut off or joined";
}

TEST_F(Dialogues, SwitchedOffNothingIsSaid) {
  dialogues->killsDialogueFrequency = 1;
  dialogues->pickupDialogueFrequency = 1;
  dialogues->enableDialogues = false;
  start();
  dialogues->PlayDialogueClip(Type::Kills);
  dialogues->PlayDialogueClip(Type::Pickup);
  EXPECT_EQ(voice().voiceCount(), 0);
}

TEST_F(Dialogues, AnEmptyListIsSkippedWithOneWarning) {
  dialogues->KillsDialoguesList.clear();
  dialogues->killsDialogueFrequency = 1;
  dialogues->pickupDialogueFrequency = 1;
  start();
  dialogues->PlayDialogueClip(Type::Kills);
  dialogues->PlayDialogueClip(Type::Kills);
  EXPECT_EQ(voice().voiceCount(), 0);
  EXPECT_EQ(world.log().count("dialogue list is empty"), 1);
  dialogues->PlayDialogueClip(Type::Pickup);
  EXPECT_EQ(voice().voiceCount(), 1) << "the other list still speaks";
}

TEST_F(Dialogues, TheContentTemplateSpeaksWithSynthesisedLines) {
  player->object().setActive(true);
  eng::SceneObject* authored = world.scene().templateObject("PlayerDialogues");
  ASSERT_NE(authored, nullptr);
  eng::SceneObject& copy = world.scene().clone(*authored);
  copy.setActive(true);
  auto* placed = copy.getComponent<gc_PlayerDialoguesManager>();
  ASSERT_EQ(gc_PlayerDialoguesManager::Instance.get(), placed);
  EXPECT_FLOAT_EQ(placed->killsDialogueFrequency, 0.85f);
  ASSERT_FALSE(placed->KillsDialoguesList.empty());
  ASSERT_FALSE(placed->PickupDialoguesList.empty());
  for (const auto* list : {&placed->KillsDialoguesList, &placed->PickupDialoguesList})
    for (const auto& clip : *list) {
      ASSERT_TRUE(clip) << clip.name;
      EXPECT_GT(clip->length(), 0.3f) << clip.name;
    }
  placed->killsDialogueFrequency = 1;
  placed->PlayDialogueClip(Type::Kills);
  EXPECT_TRUE(placed->DialogueSource->isPlaying());
}

}  // namespace
}  // namespace hudtest
