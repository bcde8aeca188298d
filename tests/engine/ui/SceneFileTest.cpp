// A HUD written as a scene file builds the widgets with their fields, references and event lists.
#include "UiFixture.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// The references cross: the slider's event names Pause, which comes later in the text, and the
// button's event names Music, which comes earlier. Loading therefore has to cope with a target on
// either side of the component that names it. The fill rectangle is found by its full path, even
// though it lies below the slider's own object.
constexpr const char* kHud = R"({
  "objects": [
    { "name": "HUD", "components": [
        { "type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5 },
        { "type": "RectTransform" },
        { "type": "CanvasGroup", "alpha": 0.5 } ],
      "children": [
        { "name": "HealthSlider", "components": [
            { "type": "RectTransform", "sizeDelta": [200, 20], "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1] },
            { "type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.4, "color": "#ff000080" } ] },
        { "name": "Music", "components": [
            { "type": "RectTransform", "sizeDelta": [200, 20] },
            { "type": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 7, "fillRect": "HUD/Music/Fill Area/Fill",
              "onValueChanged": [ { "target": "HUD/Pause", "type": "SceneObject", "call": "SetActive", "arg": false } ] } ],
          "children": [ { "name": "Fill Area", "components": [ { "type": "RectTransform", "anchorMax": [1, 1] } ],
                          "children": [ { "name": "Fill", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] },
        { "name": "Pause", "components": [
            { "type": "RectTransform", "anchoredPosition": [0, -100] },
            { "type": "Image" },
            { "type": "Button", "onClick": [ { "target": "HUD/Music", "type": "Slider", "call": "SetValue", "arg": 2 } ] } ],
          "children": [ { "name": "Label", "components": [
              { "type": "RectTransform" },
              { "type": "Text", "text": "<size=35>Pause</size>", "alignment": "MiddleCenter", "fontSize": 20 } ] } ] }
      ] }
  ]
})";

TEST_F(UiTest, HudFromASceneFile) {
  const eng::LoadResult r = eng::loadSceneText(world.scene(), kHud, "hud.json");
  // The lookups below are used without null checks, so a failed load has to end the test here.
  ASSERT_TRUE(r.ok) << r.error;
  frame();
  auto* health = world.scene().find("HUD/HealthSlider")->getComponent<eng::Image>();
  EXPECT_EQ(health->type, eng::Image::Type::Filled);
  EXPECT_FLOAT_EQ(health->fillAmount, 0.4f);
  // The colour's last two hex digits are the alpha: 80 is 128 of 255, about 0.502, hence the
  // tolerance.
  EXPECT_NEAR(health->color.a, 0.5f, 0.01f);
  auto* music = world.scene().find("HUD/Music")->getComponent<eng::Slider>();
  EXPECT_EQ(music->value(), 7);
  // A value of 7 out of 10 places the right anchor of the fill at 0.7 of its area.
  EXPECT_FLOAT_EQ(music->fillRect->anchorMax.x, 0.7f);
  // This lookup also shows that loading the value 7 did not run the change event, which would have
  // hidden Pause and its label.
  auto* label = world.scene().find("HUD/Pause/Label")->getComponent<eng::Text>();
  EXPECT_EQ(label->alignment, eng::Alignment::MiddleCenter);

  // The button's click sets the slider, whose change hides the button.
  EXPECT_TRUE(world.scene().find("HUD/Pause")->getComponent<eng::Button>()->press());
  EXPECT_EQ(music->value(), 2);
  // A lookup by path skips inactive objects, so null here means the slider's event switched Pause
  // off.
  EXPECT_EQ(world.scene().find("HUD/Pause"), nullptr);
  // The screen equals the reference resolution, so both ratios are 1 and the match of 0.5 cannot
  // change the result.
  EXPECT_NEAR(world.scene().find("HUD")->getComponent<eng::Canvas>()->scaleFor({1280, 720}), 1, 1e-6);
}

}  // namespace
