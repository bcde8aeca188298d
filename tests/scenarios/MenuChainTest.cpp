// The menus played by taps: a recorded tape drives the zedline executable in an offscreen window
// from the first scene through the main menu and the weapon shop into a level, with the store on
// disk. The store then holds the coins and ownership of what was bought, and the screenshot of
// the level shows the bought skin on the pistol in hand.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

// The tape's screen; taps are given in screenshot pixels (y down) and written y up.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class Tape {
 public:
  Tape() { lines_.push_back("t 0.1 s " + std::to_string(kWidth) + " " + std::to_string(kHeight)); }
  void wait(int frames) { lines_.insert(lines_.end(), static_cast<std::size_t>(frames), ""); }
  void tap(int x, int y) {
    lines_.push_back("f 0 " + std::to_string(x) + " " + std::to_string(kHeight - y));
    lines_.push_back("u 0");
  }
  void save(const fs::path& file) const {
    std::ofstream out(file);
    out << "zedline-input 1\n";
    for (const auto& l : lines_) out << l << '\n';
  }

 private:
  std::vector<std::string> lines_;
};

struct Pixel {
  int r, g, b;
};

Pixel averageAround(const fs::path& png, int cx, int cy, int half) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
  if (!px) return {-1, -1, -1};
  long sum[3] = {0, 0, 0};
  int count = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) {
      const unsigned char* p = px + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
      for (int c = 0; c < 3; ++c) sum[c] += p[c];
      ++count;
    }
  stbi_image_free(px);
  return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count)};
}

TEST(MenuChain, TapsFromStartToABoughtSkinInALevel) {
  char tmpl[] = "/tmp/zedline-menus-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path dir = tmpl;
  const fs::path data = dir / "data";
  {
    auto store = eng::SqlitePrefs::open(data / "prefs.sqlite3");
    ASSERT_TRUE(store);
    store->setInt("TotalPrice", 300);
  }

  Tape tape;
  tape.wait(150);        // the loading bar (at least 10 s) and the start-up scene
  tape.tap(352, 420);    // home screen: START
  tape.wait(5);
  tape.tap(640, 655);    // level grid: PLAY with level 1 selected
  tape.wait(20);
  tape.tap(1150, 464);   // shop, pistol: buy the desert skin of model 1 (25 coins)
  tape.wait(3);
  tape.tap(1150, 464);   // and put it on
  tape.wait(3);
  tape.tap(266, 187);    // the rifle
  tape.wait(3);
  tape.tap(1050, 432);   // buy it (150 coins)
  tape.wait(3);
  tape.tap(1050, 652);   // PLAY: the level loads behind the bar
  tape.wait(130);
  tape.tap(1175, 421);   // skip the opening cutscene
  tape.wait(60);         // the pistol comes up
  tape.save(dir / "menus.tape");

  const fs::path shot = dir / "level.png";
  const fs::path out = dir / "out.txt";
  const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '") + ZEDLINE_EXE + "' --replay '" +
                          (dir / "menus.tape").string() + "' --data-dir '" + data.string() + "' --screenshot '" +
                          shot.string() + "' > '" + out.string() + "' 2>&1";
  const int raw = std::system(cmd.c_str());
  std::ifstream f(out);
  const std::string log((std::istreambuf_iterator<char>(f)), {});
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << log;
  EXPECT_NE(log.find("ended in \"MilitaryMobile 1\""), std::string::npos) << log;

  auto store = eng::SqlitePrefs::open(data / "prefs.sqlite3");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("TotalPrice"), 300 - 25 - 150);
  EXPECT_EQ(store->getInt("Weapon2"), 1);
  EXPECT_EQ(store->getString("UnlockedWeaponRifle"), "Weapon1");
  EXPECT_EQ(store->getString("UnlockedGunModelTexturePistol Model 0 Skin 1 Lock"), "texture1");
  EXPECT_EQ(store->getInt("PistolModel0Skin"), 1);

  // The pistol's slide in the lower right: desert tan (red well above blue), where the factory
  // finish is a blue-grey.
  const Pixel slide = averageAround(shot, 880, 545, 5);
  EXPECT_GT(slide.r - slide.b, 40) << slide.r << " " << slide.g << " " << slide.b;
  EXPECT_GT(slide.r, 120);

  store.reset();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
