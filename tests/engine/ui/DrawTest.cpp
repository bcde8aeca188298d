// The draw lists hold every visible widget; missing sprites show a placeholder, reported once.
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {

TEST_F(UiTest, DrawListsHoldTheVisibleWidgets) {
  auto& root = canvas();
  rect(root, "Panel", {300, 200}).object().addComponent<eng::Image>().sprite = "RoundedRect";
  auto& label = rect(root, "Label", {300, 40}).object().addComponent<eng::Text>();
  label.text = "Zombies: <size=30>12</size>";
  auto& hidden = rect(root, "Hidden", {50, 50});
  hidden.object().addComponent<eng::Image>();
  hidden.object().addComponent<eng::CanvasGroup>().alpha = 0;
  frame();
  const eng::UiDrawStats stats = ui->buildDrawLists();
  EXPECT_EQ(stats.graphics, 2);
  // One quad for the panel and one per visible glyph of the label (10; the space draws nothing).
  EXPECT_EQ(stats.vertices, 4 + 4 * 10);
  EXPECT_GT(stats.commands, 0);
  EXPECT_FALSE(world.log().contains("Font"));
}

TEST_F(UiTest, MissingSpriteIsReportedOnceAndDrawnAsAPlaceholder) {
  auto& root = canvas();
  auto& a = rect(root, "A", {50, 50}).object().addComponent<eng::Image>();
  auto& b = rect(root, "B", {50, 50}, {60, 0}).object().addComponent<eng::Image>();
  a.sprite = "NoSuchSprite";
  b.sprite = "NoSuchSprite";
  frame();
  ui->buildDrawLists();
  ui->buildDrawLists();
  EXPECT_EQ(world.log().count("\"NoSuchSprite\""), 1);
  ASSERT_TRUE(a.sprite.get());
  EXPECT_EQ(a.sprite->name, eng::kMissingSpriteName);
  EXPECT_NE(a.sprite->uv0, a.sprite->uv1);  // a region of the atlas, not the white pixel
}

}  // namespace
