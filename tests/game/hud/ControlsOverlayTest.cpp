// The controls card: once at the first start (remembered in the store), for the input in use,
// with the controls bound now; it goes by itself after a while, and from the pause panel it
// stays until GOT IT, with the pause panel hidden meanwhile.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Text.h"
#include "hud/ControlsOverlay.h"
#include "progress/ControlBindings.h"

namespace {

// Runs a ControlsOverlay in a test world through its two ways of showing: by itself at the first
// start, and by ShowControls over the pause panel. The fixture gives each test a new preference
// store and resets the shared input, as both outlive a single world. Tests set bindings and the
// seen flag first, then call make(), which wakes the overlay.
class Overlay : public ::testing::Test {
 protected:
  Overlay() {
    eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    eng::input().reset();
  }
  ~Overlay() override { eng::input().reset(); }

  ControlsOverlay& make() {
    eng::Scene& s = world.scene();
    // The root stays inactive until its fields are filled, because the overlay starts work when it
    // wakes.
    eng::SceneObject& root = s.createInactive("Controls Overlay");
    eng::SceneObject& card = s.create("Card", &root.transform());
    auto& overlay = root.addComponent<ControlsOverlay>();
    overlay.Card.reset(&card);
    overlay.BodyText.reset(&s.create("Body", &card.transform()).addComponent<eng::Text>());
    // The four token forms: with J bound to Jump, {Jump} reads J, {Vertical-} reads S, {Fire#}
    // reads RT, and {Nothing} falls back to a dash.
    overlay.Sheets = {{"Keyboard", "KEYS", "JUMP {Jump}  BACK {Vertical-}  SHOOT {Fire#}  {Nothing}"},
                      {"Gamepad", "PAD", "JUMP {Jump#}"}};
    overlay.ShowSeconds = 1;
    pause = &s.createInactive("Pause Panel");
    overlay.HideWhileShown = {eng::Ref<eng::SceneObject>(pause)};
    root.setActive(true);
    return overlay;
  }
  const std::string& body(ControlsOverlay& o) { return o.BodyText->text; }

  eng::TestWorld world;
  eng::SceneObject* pause = nullptr;
};

TEST_F(Overlay, TheFirstStartShowsTheBoundControlsOnceAndTheCardGoesByItself) {
  ControlBindings::rebind({"Jump", eng::BindingPart::Positive}, "j", {});
  ControlsOverlay& overlay = make();
  world.step(2);
  ASSERT_TRUE(overlay.shown());
  EXPECT_EQ(body(overlay), "JUMP J  BACK S  SHOOT RT  -") << "as bound now, through the label table";
  // 60 steps of 0.02 s make 1.2 s, just past the 1 s of ShowSeconds.
  world.step(60, 0.02);
  EXPECT_FALSE(overlay.shown()) << "gone after ShowSeconds";
  // The card has already gone, so it is switched on by hand to give the pause panel something to
  // hide.
  overlay.Card->setActive(true);
  pause->setActive(true);
  world.step(1);
  EXPECT_FALSE(overlay.shown()) << "the first start's card makes way for the pause panel";

  // A second level start: remembered.
  eng::SceneObject& again = *world.scene().find("Controls Overlay");
  world.scene().destroy(again);
  world.step(1);
  // The same store is still in place, so only the remembered flag can keep this second card
  // hidden.
  ControlsOverlay& second = make();
  world.step(3);
  EXPECT_FALSE(second.shown());
}

TEST_F(Overlay, FromThePauseItShowsThePadSheetUntilGotIt) {
  // Marks the first start as done, so that only ShowControls can bring the card up.
  eng::prefs().setInt(ControlsOverlay::kSeenKey, 1);
  ControlsOverlay& overlay = make();
  world.step(2);
  EXPECT_FALSE(overlay.shown());
  eng::input().setPadConnected(true);
  pause->setActive(true);
  overlay.ShowControls();
  EXPECT_TRUE(overlay.shown());
  EXPECT_EQ(body(overlay), "JUMP A");
  EXPECT_FALSE(pause->activeSelf());
  // This is 2 s, twice ShowSeconds, so a card on the timer would have gone.
  world.step(100, 0.02);
  EXPECT_TRUE(overlay.shown()) << "waits for GOT IT";
  overlay.HideControls();
  EXPECT_FALSE(overlay.shown());
  EXPECT_TRUE(pause->activeSelf()) << "back to the pause panel";
}

}  // namespace
