// The on-screen controls of the touch test yard as the player sets them: the left-handed mirror
// puts the stick on the right (and it still walks the player, with the look finger on the left),
// a saved size, opacity and editor layout come back from the store onto the controls, and the
// layout editor moves a control by dragging its frame while the control itself stays quiet.
#include <gtest/gtest.h>

#include <memory>

#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "hud/TouchControlHandle.h"
#include "hud/TouchLayoutEditor.h"
#include "player/TouchCameraInput.h"
#include "player/VantorFPSController.h"
#include "progress/PlayerSettings.h"
#include "progress/TouchLayout.h"

namespace {


// Checks that touch settings and per-control layouts reach the real controls, by asking their
// rectangles and by putting fingers on them. PlayerSettings holds what applies to all controls
// (mirror, size, opacity), while TouchLayout holds an offset, size and opacity for a named
// control. Both can be saved before load(), which then builds the controls from them, or
// afterwards, when the next step lays the controls out again. Positions are pixels on a 1280x720
// screen with y growing upwards.
class TouchYard : public ::testing::Test {
 protected:
  TouchYard() {
    eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    eng::input().reset();
    eng::input().setScreenSize({1280, 720});
    world.engine().addSystem<eng::InputSystem>();
    world.engine().addSystem<eng::UiSystem>();
    world.engine().addSystem<eng::PhysicsWorld>();
  }
  ~TouchYard() override { eng::input().reset(); }

  VantorFPSController& load() {
    const eng::LoadResult r = eng::loadSceneFile(world.scene(), eng::scenePath("PlayerTestTouch"));
    EXPECT_TRUE(r.ok) << r.error;
    world.step(30);
    return *VantorFPSController::Instance.get();
  }
  // `path` is relative to the controls rig; the result is null if the rig or the path is not
  // there.
  eng::SceneObject* inRig(const std::string& path) {
    eng::SceneObject* rig = world.scene().find("Mobile Controls Rig");
    eng::Transform* t = rig ? rig->transform().find(path) : nullptr;
    return t ? &t->object() : nullptr;
  }
  eng::RectTransform& control(const char* name) {
    eng::SceneObject* o = inRig(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->getComponent<eng::RectTransform>();
  }
  // Asks the control's current rectangle, so the answer follows mirroring, scaling and dragging.
  bool covers(const char* name, eng::Vec2 p) { return control(name).containsScreenPoint(p, nullptr); }

  eng::TestWorld world;
};

TEST_F(TouchYard, TheLeftHandedLayoutPutsTheStickOnTheRightAndLookOnTheLeft) {
  VantorFPSController& player = load();
  // Mirroring keeps the height and reflects x across the 1280 wide screen: 1280 - 190 = 1090.
  const eng::Vec2 stickLeft{190, 180}, stickRight{1090, 180};
  ASSERT_TRUE(covers("Joystick", stickLeft));
  PlayerSettings::Values v;
  v.leftHanded = true;
  PlayerSettings::save(v);
  world.step(1);
  EXPECT_FALSE(covers("Joystick", stickLeft));
  EXPECT_TRUE(covers("Joystick", stickRight));
  EXPECT_TRUE(covers("FireButton", {190, 200})) << "fire moved to the left";

  // The stick still drives forward from the right, and a finger on the left turns the view.
  const float start = player.transform().position().z;
  eng::input().touchDown(0, stickRight);
  world.step(1);
  eng::input().touchMove(0, stickRight + eng::Vec2{0, 200});
  // The second finger lands while the first holds the stick, so walking and looking have to work
  // at the same time.
  eng::input().touchDown(1, {400, 400});
  world.step(2);
  eng::input().touchMove(1, {430, 400});
  world.step(1);
  EXPECT_GT(player.Inputs.inputVector.y, 0.9f);
  // InputVector.y carries the sideways motion: x went from 400 to 430, which gives 30. It is read
  // one step after the move, before another step can replace it.
  EXPECT_FLOAT_EQ(TouchCameraInput::Instance->InputVector.y, 30) << "the left finger looks";
  world.step(40);
  EXPECT_GT(player.transform().position().z - start, 0.5f);
  eng::input().touchUp(1);
  // The same 30 pixel move, now starting at x 900. The right third begins at about 853, so this
  // finger must not turn the view, although the first one still holds the stick.
  eng::input().touchDown(1, {900, 400});
  world.step(2);
  eng::input().touchMove(1, {930, 400});
  world.step(1);
  EXPECT_FLOAT_EQ(TouchCameraInput::Instance->InputVector.y, 0) << "the right third is the stick's";
}

TEST_F(TouchYard, SavedSizeOpacityAndLayoutComeBackOntoTheControls) {
  PlayerSettings::Values v;
  v.touchControlsScale = 1.2f;
  v.touchControlsOpacity = 0.5f;
  PlayerSettings::save(v);
  // The second entry has the separator-like '|' in its name and outsized values; FireButton must
  // still read back intact beside it.
  TouchLayout::save({{"FireButton", {-100, 50}, 1.5f, 0.4f}, {"Bad|Name", {1, 1}, 9, 9}});
  load();
  const std::vector<TouchLayout::Control> stored = TouchLayout::load();
  const TouchLayout::Control fire = TouchLayout::find(stored, "FireButton");
  EXPECT_EQ(fire.offset, (eng::Vec2{-100, 50}));
  EXPECT_FLOAT_EQ(fire.size, 1.5f);

  const eng::RectTransform& r = control("FireButton");
  // The settings' size and the control's own size multiply: 150 * 1.2 * 1.5 = 270.
  EXPECT_EQ(r.sizeDelta, (eng::Vec2{150 * 1.2f * 1.5f, 150 * 1.2f * 1.5f}));
  // The settings' size scales the designed position, then the saved offset is added unscaled: x is
  // -228 - 100 = -328 and y is 240 + 50 = 290. The control's own size of 1.5 does not shift it.
  EXPECT_EQ(r.anchoredPosition, (eng::Vec2{-190 * 1.2f - 100, 200 * 1.2f + 50}));
  EXPECT_FLOAT_EQ(r.object().getComponent<eng::CanvasGroup>()->alpha, 0.5f * 0.4f);
  const eng::RectTransform& jump = control("Jump Button");
  EXPECT_EQ(jump.sizeDelta, (eng::Vec2{104 * 1.2f, 104 * 1.2f})) << "the others only take the settings' size";
  EXPECT_FLOAT_EQ(jump.object().getComponent<eng::CanvasGroup>()->alpha, 0.5f);

  // Settings and per-control layout are stored apart, so both need a reset. `r` is the same
  // rectangle as before: the controls are laid out again in place.
  PlayerSettings::resetTouchControls();
  TouchLayout::reset();
  world.step(1);
  EXPECT_EQ(r.sizeDelta, (eng::Vec2{150, 150})) << "a reset gives the designed layout back";
  EXPECT_EQ(r.anchoredPosition, (eng::Vec2{-190, 200}));
}

TEST_F(TouchYard, TheEditorDragsAControlByItsFrameAndSavesItWhenDone) {
  VantorFPSController& player = load();
  // The editor becomes a sibling of the controls rig, under the same parent.
  eng::SceneObject& o = world.scene().create("Editor", world.scene().find("Mobile Controls Rig")->transform().parent());
  o.addComponent<eng::RectTransform>();
  auto& editor = o.addComponent<TouchLayoutEditor>();
  world.step(1);
  // The request does not open the editor by itself; the editor picks it up during the next step.
  TouchLayout::requestEditor();
  world.step(1);
  ASSERT_TRUE(editor.open());
  EXPECT_TRUE(TouchLayout::editing());
  EXPECT_EQ(inRig("Look Area")->getComponentInChildren<TouchControlHandle>(true), nullptr) << "the look area gets no frame";
  TouchControlHandle* frame = inRig("FireButton")->getComponentInChildren<TouchControlHandle>(true);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->object().activeInHierarchy());

  // The fire button's middle: 190 in from the right edge, so 1280 - 190 = 1090.
  const eng::Vec2 fire{1090, 200};
  eng::input().touchDown(0, fire);
  world.step(1);
  EXPECT_EQ(editor.selected(), "FireButton");
  EXPECT_FALSE(player.Inputs.shootInput) << "the frame takes the press";
  eng::input().touchMove(0, fire + eng::Vec2{-60, 20});
  world.step(1);
  eng::input().touchUp(0);
  world.step(1);
  EXPECT_TRUE(covers("FireButton", fire + eng::Vec2{-60, 20}));
  // At the default size the offset equals the finger's path, and it is stored on release, before
  // Done() is called.
  EXPECT_EQ(TouchLayout::find(TouchLayout::load(), "FireButton").offset, (eng::Vec2{-60, 20})) << "saved when the drag ends";

  // In the mirrored layout a move to the right is a move to the left of the right-handed one.
  PlayerSettings::Values v;
  v.leftHanded = true;
  PlayerSettings::save(v);
  editor.Done();
  world.step(1);
  EXPECT_FALSE(TouchLayout::editing());
  // Closing the editor hides the frames rather than removing them, so `frame` can still be asked.
  EXPECT_FALSE(frame->object().activeSelf());
  editor.Open();
  editor.MoveBy("FireButton", {30, 0});
  editor.Done();
  // Offsets are stored for the right-handed layout, so 30 to the right in the mirror counts as
  // -30: -60 - 30 = -90. The height is not mirrored and stays 20.
  EXPECT_EQ(TouchLayout::find(TouchLayout::load(), "FireButton").offset, (eng::Vec2{-90, 20}));
}

}  // namespace
