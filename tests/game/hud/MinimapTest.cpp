// The minimap drawn for real: the map camera's image shows an icon where a zombie stands, pins a
// far zombie's icon to the rim in its direction, and turns with the player's view. Also the icon
// bookkeeping: one icon per matching kind, none on a zombie's head, late arrivals on request, and
// zoom steps held inside their range.
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/JsonRecord.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderTexture.h"
#include "hud/StayInside1.h"
#include "hud/gc_Minimap.h"
#include "tests/engine/render/RenderWorld.h"

namespace hudtest {
namespace {

// Draws a minimap with a real orthographic camera into a small texture and checks single texels
// for the red of a zombie's icon. SetUp builds the player's camera, the map camera and the icon
// prefab under an inactive rig; a test then places its zombies, activates the rig so that the
// minimap wakes and finds them, and steps the world before reading. The icon bookkeeping test
// counts child objects instead of texels, and the last test needs no rig at all. The static
// Instance is cleared around each test so that no minimap carries over.
constexpr int kMapTexels = 64;
constexpr int kIconLayer = 15;
const eng::Color kZombieRed{1, 0, 0};
const eng::Color kGround{0, 0, 0.4f};

class Minimap : public rendertest::RenderWorld {
 protected:
  void SetUp() override {
    RenderWorld::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself
    // before it uses the renderer.
    if (IsSkipped()) return;
    gc_Minimap::Instance.reset();
    eye = &camera({0, 1.6f, 0}, {0, 1.6f, 10}, eng::Color::black(), "Main Camera");
    eye->object().tag = "MainCamera";
    // Icons belong to the map alone: the player's camera leaves their layer out, and the map
    // camera below draws nothing else.
    eye->cullingMask = ~(eng::LayerMask{1} << kIconLayer);
    image = eng::RenderTexture::named("MinimapTestMap", kMapTexels, kMapTexels);
    rig = &scene().createInactive("Minimap Rig");
    eng::SceneObject& rigObject = *rig;
    eng::SceneObject& mapObject = scene().create("MinimapCamera", &rigObject.transform());
    mapObject.transform().setPosition({0, 2.5f, 0});
    // A pitch of 90 degrees points the camera straight down.
    mapObject.transform().setEulerAngles({90, 0, 0});
    auto& map = mapObject.addComponent<eng::Camera>();
    map.orthographic = true;
    // The orthographic size is half the height of the view, hence the 20 m that the texel
    // positions are worked out from.
    map.orthographicSize = 10;
    map.clearFlags = eng::CameraClear::SolidColor;
    map.backgroundColor = kGround;
    map.cullingMask = eng::LayerMask{1} << kIconLayer;
    map.targetTexture = eng::AssetRef<eng::RenderTexture>(image, "MinimapTestMap");
    eng::SceneObject& icon = scene().createInactive("Icon Prefab", &rigObject.transform());
    icon.setLayer(kIconLayer);
    auto& r = icon.addComponent<eng::MeshRenderer>();
    r.mesh = eng::AssetRef<eng::Mesh>("quad");
    r.shader = "unlit";
    r.applyFields();
    // The camera stands half a metre over the icons (2 m over the ground): pinned icons sit 8 m out.
    icon.addComponent<StayInside1>().MinimapSize = 8;
    minimap = &rigObject.addComponent<gc_Minimap>();
    minimap->minimapIconPrefab.reset(&icon);
    minimap->mapResolution = 0;
    minimap->MinimapIcons = {MinimapIcon{"MorviZombie", kZombieRed, 3}};
  }
  void TearDown() override { gc_Minimap::Instance.reset(); }

  eng::SceneObject& zombie(eng::Vec3 at) {
    eng::SceneObject& z = scene().create("Zombie");
    z.tag = "MorviZombie";
    z.transform().setPosition(at);
    return z;
  }
  // The map's texel at (x, y), y counted from the bottom.
  eng::Color texel(int x, int y) {
    std::vector<std::uint8_t> px;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(image->readPixels(px));
    // Four bytes per texel, row after row; the alpha byte is not used.
    const std::uint8_t* p = &px[static_cast<std::size_t>((y * kMapTexels + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
  static bool red(const eng::Color& c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }

  eng::Camera* eye = nullptr;
  eng::SceneObject* rig = nullptr;
  gc_Minimap* minimap = nullptr;
  std::shared_ptr<eng::RenderTexture> image;
};

TEST_F(Minimap, AnIconShowsWhereTheZombieStandsIsPinnedWhenFarAndTurnsWithTheView) {
  zombie({5, 0, 0});
  eng::SceneObject& far = zombie({0, 0, 40});
  rig->setActive(true);
  world.step(3);
  // 20 m across 64 texels: 5 m east is 16 texels right of the centre, the rim pin 8 m is 25 up.
  EXPECT_TRUE(red(texel(48, 32))) << "the near zombie, east of the player";
  // The mirrored spot to the west, which would be red if the x axis were flipped.
  EXPECT_FALSE(red(texel(16, 32)));
  EXPECT_TRUE(red(texel(32, 57))) << "the far zombie, pinned towards the north";
  EXPECT_FALSE(red(texel(32, 45)));
  // 4 m is inside the 8 m rim, so the icon leaves the pin. At 3.2 texels a metre it lies 12.8
  // above the centre, at row 45.
  far.transform().setPosition({0, 0, 4});
  world.step(3);
  EXPECT_TRUE(red(texel(32, 45))) << "back above its zombie once it comes closer";
  EXPECT_FALSE(red(texel(32, 57)));

  eye->transform().setEulerAngles({0, 90, 0});  // the player turns to face east
  world.step(3);
  // The zombie 5 m to the east is now 16 texels above the centre, 32 + 16 = 48, instead of 16 to
  // the right.
  EXPECT_TRUE(red(texel(32, 48))) << "east is now at the top of the map";
  EXPECT_FALSE(red(texel(48, 32)));
}

TEST_F(Minimap, IconsPerKindNoneOnAHeadLateArrivalsOnRequestAndZoomStaysInRange) {
  // A second entry with the same tag: each matching entry gives its own icon, so a zombie gets
  // two.
  minimap->MinimapIcons.push_back(MinimapIcon{"MorviZombie", eng::Color::white(), 1});
  eng::SceneObject& z = zombie({3, 0, 0});
  eng::SceneObject& head = scene().create("Head", &z.transform());
  // The head carries the matching tag as well, so only its ZombieHead component can keep icons off
  // it.
  head.tag = "MorviZombie";
  const eng::TypeInfo* headType = eng::TypeRegistry::get().find("ZombieHead");
  ASSERT_NE(headType, nullptr);
  // The component goes on before the rig wakes, since that is when the icons are handed out.
  head.attach(headType->create());
  rig->setActive(true);
  world.step(1);
  auto icons = [](const eng::SceneObject& o) {
    int n = 0;
    for (const eng::Transform* c : o.transform().children()) n += c->object().name == "MinimapIcon";
    return n;
  };
  EXPECT_EQ(icons(z), 2) << "two matching kinds give two icons";
  EXPECT_EQ(icons(head), 0);
  eng::SceneObject& late = zombie({-3, 0, 0});
  EXPECT_EQ(icons(late), 0);
  minimap->AttachMinimapIconManually(late.transform());
  EXPECT_EQ(icons(late), 2);
  eng::SceneObject* first = late.transform().children()[0]->object().ref().get();
  minimap->RemoveMinimapIcon(first);
  world.step(1);
  EXPECT_EQ(icons(late), 1);

  // Seven steps out and nine in: enough to press against both limits, with the two extra steps in
  // making sure the zoom ends at minZoom.
  for (bool out : {true, true, true, true, true, true, true, false, false, false, false, false, false, false, false, false}) {
    minimap->startRoutine(minimap->ZoomMinimap(out));
    // Each zoom routine gets 2.1 s of game time before the next one starts.
    world.run(2.1);
    const float size = minimap->minimapCamera->orthographicSize;
    EXPECT_LE(size, minimap->maxZoom);
    EXPECT_GE(size, minimap->minZoom);
  }
  EXPECT_NEAR(minimap->minimapCamera->orthographicSize, minimap->minZoom, 0.01f);
}

TEST(MinimapSides, ASoldiersSideComesFromItsTypeAndOthersHaveNone) {
  eng::TestWorld world;
  const eng::TypeInfo* soldierType = eng::TypeRegistry::get().find("ShooterAIStateManager");
  ASSERT_NE(soldierType, nullptr);
  struct Case { const char* side; std::string_view tag; };
  for (const Case& c : {Case{"Companion", gc_Minimap::kCompanionTag}, Case{"Enemy", gc_Minimap::kEnemyTag}}) {
    // The object stays inactive, so the side is read from a soldier that has not woken.
    eng::SceneObject& o = world.scene().createInactive(c.side);
    eng::Component& soldier = o.attach(soldierType->create());
    // The side is set by its field name through JSON, so the test needs no header for the soldier
    // type.
    ASSERT_TRUE(eng::json::overwrite(std::string("{\"_AIType\": \"") + c.side + "\"}", soldier)) << c.side;
    EXPECT_EQ(gc_Minimap::SoldierSide(o), c.tag) << c.side;
  }
  // An object without a soldier component gives an empty tag.
  EXPECT_TRUE(gc_Minimap::SoldierSide(world.scene().createInactive("Crate")).empty());
}

}  // namespace
}  // namespace hudtest
