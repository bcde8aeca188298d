// The main menu's home screen and the weapon shop drawn at a small phone screen and a wide one:
// the canvas scales with the screen height and each element keeps to its anchored edge, so the
// same spots (in reference units from an edge) hold the same colours at every size.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr float kReferenceHeight = 720;

struct Shot {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  /// The pixel at (x, y) reference units from the given horizontal anchor (0 left, 0.5 centre,
  /// 1 right) and from the top.
  std::array<int, 3> at(float anchorX, float x, float yFromTop) const {
    const float s = static_cast<float>(h) / kReferenceHeight;
    const int px_ = static_cast<int>(anchorX * static_cast<float>(w) + x * s);
    const int py = static_cast<int>(yFromTop * s);
    const unsigned char* p = px.get() + (static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px_)) * 4;
    return {p[0], p[1], p[2]};
  }
};

bool orange(const std::array<int, 3>& c) { return c[0] > 150 && c[1] < 110 && c[2] < 80; }
bool reddishBrown(const std::array<int, 3>& c) { return c[0] > c[1] + 25 && c[0] > c[2] + 25 && c[0] < 140; }
bool amber(const std::array<int, 3>& c) { return c[0] > 180 && c[1] > 120 && c[2] < 110; }

/// Amber text pixels on the row `yFromTop`, between x0 and x1 reference units from the anchor.
int amberAlong(const struct Shot& s, float anchorX, float x0, float x1, float yFromTop);

Shot take(const std::string& scene, int w, int h) {
  char tmpl[] = "/tmp/zedline-menushot-XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const fs::path png = dir / "shot.png";
  const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '") + ZEDLINE_EXE + "' --scene '" +
                          scene + "' --frames 20 --resolution " + std::to_string(w) + "x" + std::to_string(h) +
                          " --data-dir '" + (dir / "data").string() + "' --screenshot '" + png.string() + "' >/dev/null 2>&1";
  Shot s;
  const int raw = std::system(cmd.c_str());
  int n = 0;
  if (WIFEXITED(raw) && WEXITSTATUS(raw) == 0) s.px.reset(stbi_load(png.c_str(), &s.w, &s.h, &n, 4));
  std::error_code ec;
  fs::remove_all(dir, ec);
  return s;
}

int amberAlong(const Shot& s, float anchorX, float x0, float x1, float yFromTop) {
  int n = 0;
  for (float dy = -4; dy <= 4; dy += 2)
    for (float x = x0; x <= x1; x += 0.5f) n += amber(s.at(anchorX, x, yFromTop + dy)) ? 1 : 0;
  return n;
}

struct Size {
  int w, h;
};

class MenuScreens : public ::testing::TestWithParam<Size> {};

TEST_P(MenuScreens, TheShopKeepsItsButtonsListAndModelInPlace) {
  const Shot s = take("GunSelection", GetParam().w, GetParam().h);
  ASSERT_TRUE(s.px) << "no screenshot";
  ASSERT_EQ(s.w, GetParam().w);
  EXPECT_TRUE(orange(s.at(1, -230, 652))) << "PLAY at the bottom right";
  EXPECT_TRUE(reddishBrown(s.at(0, 105, 48))) << "BACK at the top left";
  EXPECT_GE(amberAlong(s, 1, -110, -50, 348), 3) << "the price of model 2 on the panel";
  EXPECT_GE(amberAlong(s, 1, -290, -180, 148), 3) << "the weapon's name on the panel";
  // The first weapon button's white icon in the list at the left.
  const auto icon = s.at(0, 88, 172);
  EXPECT_GT(icon[0] + icon[1] + icon[2], 600);
  // The turning pistol between the list and the panel: shaded surfaces, not the clear colour.
  std::set<int> colours;
  for (float x = -140; x <= 140; x += 20)
    for (float y = 300; y <= 460; y += 20) {
      const auto c = s.at(0.5f, x - 40, y);
      colours.insert((c[0] / 16) << 8 | (c[1] / 16) << 4 | (c[2] / 16));
    }
  EXPECT_GE(colours.size(), 3u);
}

TEST_P(MenuScreens, TheHomeScreenShowsStartAndTheArsenal) {
  const Shot s = take("MainMenu", GetParam().w, GetParam().h);
  ASSERT_TRUE(s.px) << "no screenshot";
  // START spans the left 55 % of the screen less 100 units at each end.
  const float startCentre = 0.275f * static_cast<float>(s.w) / (static_cast<float>(s.h) / kReferenceHeight);
  EXPECT_TRUE(orange(s.at(0, startCentre, 420))) << "START";
  EXPECT_TRUE(reddishBrown(s.at(0, startCentre + 140, 550))) << "QUIT";
  // The viewer's pistol icon (white) in the right part, between its arrows.
  const float arsenal = 0.775f * static_cast<float>(s.w) / (static_cast<float>(s.h) / kReferenceHeight);
  const auto icon = s.at(0, arsenal - 40, 250);
  EXPECT_GT(icon[0] + icon[1] + icon[2], 600);
  EXPECT_GE(amberAlong(s, 0, arsenal - 60, arsenal + 60, 420), 3) << "the weapon's name";
}

bool darkGreen(const std::array<int, 3>& c) { return c[1] > c[0] + 10 && c[1] > c[2] + 15 && c[1] < 140; }
bool paleGreen(const std::array<int, 3>& c) { return c[1] > 180 && c[0] > 150 && c[2] < 190 && c[1] > c[2] + 40; }

TEST_P(MenuScreens, TheSaveSlotMenuKeepsItsColumnAndTheUpgradeShopItsButton) {
  const Shot menu = take("Main Menu", GetParam().w, GetParam().h);
  ASSERT_TRUE(menu.px) << "no screenshot";
  // The button column at the left, START at the top and QUIT at the bottom of it.
  EXPECT_TRUE(darkGreen(menu.at(0, 90, 210))) << "START";
  EXPECT_TRUE(darkGreen(menu.at(0, 90, 546))) << "QUIT";
  int title = 0;
  for (float x = 70; x <= 300; x += 2) title += paleGreen(menu.at(0, x, 84)) ? 1 : 0;
  EXPECT_GE(title, 10) << "the title's letters at the top left";

  const Shot shop = take("UpgradeShop", GetParam().w, GetParam().h);
  ASSERT_TRUE(shop.px) << "no screenshot";
  const auto upgrade = shop.at(1, -330, 660);
  EXPECT_TRUE(upgrade[0] > 150 && upgrade[2] < 80 && upgrade[0] > upgrade[1] + 40) << "the amber UPGRADE button at the bottom right";
  EXPECT_TRUE(reddishBrown(shop.at(0, 80, 644))) << "BACK at the bottom left";
  EXPECT_GE(amberAlong(shop, 1, -280, -100, 60), 3) << "the currency at the top right";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreens, ::testing::Values(Size{640, 360}, Size{2400, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
