// Static scenery merged by material and cell, and repeated meshes drawn instanced: fewer draw
// calls, the same picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RenderWorld.h"
#include "engine/render/StaticBatches.h"

namespace {

using eng::Color;
using eng::Vec3;

struct Placed {
  Vec3 at;
  Vec3 size;
  Color color;
  bool castShadows = true;
};

struct MergeCase {
  const char* name;
  std::vector<Placed> boxes;
  int batches;
  int unmerged;
};

class MergeCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeCases, GroupByLookShadowsAndCell) {
  const MergeCase& c = GetParam();
  eng::TestWorld world;
  std::vector<eng::MeshRenderer*> renderers;
  eng::Bounds drawn;
  bool first = true;
  for (const Placed& p : c.boxes) {
    auto& o = world.scene().create("Box");
    o.transform().setPosition(p.at);
    o.transform().setEulerAngles({0, 30, 0});
    auto& r = o.addComponent<eng::MeshRenderer>();
    r.mesh = eng::AssetRef<eng::Mesh>("box");
    r.size = p.size;
    r.color = p.color;
    r.castShadows = p.castShadows;
    r.isStatic = true;
    r.applyFields();
    renderers.push_back(&r);
    if (first) drawn = r.bounds();
    drawn.encapsulate(r.bounds());
    first = false;
  }
  eng::StaticBatches merged;
  merged.build(renderers);
  ASSERT_EQ(static_cast<int>(merged.batches().size()), c.batches);
  EXPECT_EQ(static_cast<int>(merged.unmerged().size()), c.unmerged);
  const int boxTriangles = eng::Mesh::findAsset("box")->triangleCount();
  int triangles = 0, sources = 0;
  eng::Bounds together;
  for (std::size_t i = 0; i < merged.batches().size(); ++i) {
    const eng::StaticBatches::Batch& b = merged.batches()[i];
    triangles += b.mesh->triangleCount();
    sources += b.sources;
    EXPECT_EQ(b.mesh->triangleCount(), b.sources * boxTriangles);
    if (i == 0) together = b.mesh->bounds();
    together.encapsulate(b.mesh->bounds());
  }
  EXPECT_EQ(sources + c.unmerged, static_cast<int>(c.boxes.size()));
  EXPECT_EQ(triangles, sources * boxTriangles);
  if (c.unmerged == 0) {
    // The merged vertices are in world space: together they fill the renderers' boxes.
    EXPECT_NEAR(glm::length(together.min() - drawn.min()), 0, 1e-3f);
    EXPECT_NEAR(glm::length(together.max() - drawn.max()), 0, 1e-3f);
  }
}

const Color kGrey{0.5f, 0.5f, 0.5f};
const Color kRed = Color::red();

INSTANTIATE_TEST_SUITE_P(
    StaticBatches, MergeCases,
    ::testing::Values(MergeCase{"OneLookOneCell", {{{1, 0, 1}, Vec3(1), kGrey}, {{6, 2, 9}, {2, 1, 3}, kGrey}}, 1, 0},
                      MergeCase{"TwoLooks", {{{1, 0, 1}, Vec3(1), kGrey}, {{3, 0, 1}, Vec3(1), kRed}}, 2, 0},
                      MergeCase{"TwoCells", {{{1, 0, 1}, Vec3(1), kGrey}, {{21, 0, 1}, Vec3(1), kGrey}}, 2, 0},
                      MergeCase{"NegativeSideIsItsOwnCell", {{{1, 0, 1}, Vec3(1), kGrey}, {{-1, 0, 1}, Vec3(1), kGrey}}, 2, 0},
                      MergeCase{"OneCastsNoShadow", {{{1, 0, 1}, Vec3(1), kGrey}, {{3, 0, 1}, Vec3(1), kGrey, false}}, 2, 0},
                      MergeCase{"LargerThanHalfACellStaysAlone",
                                {{{1, 0, 1}, Vec3(1), kGrey}, {{3, 0, 1}, Vec3(1), kGrey}, {{10, 0, 10}, {18, 1, 18}, kGrey}},
                                1,
                                1}),
    [](const ::testing::TestParamInfo<MergeCase>& i) { return std::string(i.param.name); });

class Batching : public rendertest::RenderWorld {
 protected:
  struct Frame {
    std::vector<std::uint8_t> rgba;
    eng::RenderStats stats;
  };
  Frame draw(bool batching) {
    render->batching = batching;
    world.step();
    Frame f;
    int w = 0, h = 0;
    EXPECT_TRUE(render->readPixels(f.rgba, w, h));
    f.stats = render->stats();
    return f;
  }
  // Pixels where some channel differs by more than a rounding step.
  static int differing(const Frame& a, const Frame& b) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
      for (std::size_t k = 0; k < 3; ++k)
        if (std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])) > 8) {
          ++n;
          break;
        }
    return n;
  }
};

TEST_F(Batching, MergedAndInstancedDrawTheSamePictureInFewerCalls) {
  auto& cam = camera({5, 9, -5}, {5, 0, 6}, {0.2f, 0.3f, 0.5f});
  cam.object().tag = "MainCamera";
  auto& floor = box({10, -0.05f, 10}, {20, 0.1f, 20}, {0.8f, 0.8f, 0.8f}, "lit");
  floor.castShadows = false;
  floor.isStatic = true;
  std::vector<eng::MeshRenderer*> scenery;
  for (int i = 0; i < 12; ++i) {
    auto& r = box({1.0f + static_cast<float>(i % 6) * 1.6f, 0.5f, 2.0f + static_cast<float>(i / 6) * 2.5f}, Vec3(1),
                  {0.9f, 0.6f, 0.2f}, "lit");
    r.isStatic = true;
    scenery.push_back(&r);
  }
  for (int i = 0; i < 8; ++i)
    box({1.0f + static_cast<float>(i) * 1.2f, 0.5f, 10}, Vec3(0.8f), {0.2f, 0.7f, 0.3f}, "lit");
  auto& light = sun({0.4f, -1, 0.6f});
  light.shadows = eng::LightShadows::Soft;
  auto& lamp = scene().create("Lamp");
  lamp.transform().setPosition({2, 1.5f, 3});
  auto& point = lamp.addComponent<eng::Light>();
  point.type = eng::LightType::Point;
  point.range = 3;
  point.intensity = 2;

  const Frame each = draw(false);
  const Frame batched = draw(true);
  // One call per surface in each pass (the floor casts none), against the floor, one merged mesh of
  // the static boxes and one instanced call for the repeated ones in each pass.
  EXPECT_EQ(each.stats.drawCalls, 21 + 20);
  EXPECT_EQ(batched.stats.drawCalls, 3 + 2);
  EXPECT_EQ(batched.stats.triangles, each.stats.triangles);
  EXPECT_LT(differing(each, batched), static_cast<int>(each.rgba.size() / 4 / 200)) << "at most half a percent";

  // Switching a static box off remakes the merged mesh without it.
  const Vec3 s = cam.worldToScreenPoint({1, 1, 2});
  const eng::Pixel shown = at(int(s.x), int(s.y));
  scenery[0]->object().setActive(false);
  const Frame without = draw(true);
  const eng::Pixel gone = at(int(s.x), int(s.y));
  EXPECT_FALSE(rendertest::near(gone, {shown.r / 255.0f, shown.g / 255.0f, shown.b / 255.0f}, 30));
  EXPECT_LT(differing(draw(false), without), static_cast<int>(each.rgba.size() / 4 / 200));
}

}  // namespace

namespace {

// Repeated boxes in two groups, made in turns, under two lamps that each reach only their own
// group: lights are picked per pixel, so all the boxes share one instanced call, and each group is
// still lit by its own lamp only.
TEST_F(Batching, RepeatedSurfacesUnderDifferentLightsShareADraw) {
  auto& cam = camera({0, 6, -8}, {0, 0, 2}, {0, 0, 0});
  cam.object().tag = "MainCamera";
  for (int i = 0; i < 10; ++i) {
    const float x = static_cast<float>(i / 2) + (i % 2 == 0 ? -8.0f : 4.0f);
    auto& r = box({x, 0.5f, 2}, Vec3(1), {0.8f, 0.8f, 0.8f}, "lit");
    r.castShadows = false;
  }
  const eng::Color colours[] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  for (int side = 0; side < 2; ++side) {
    auto& o = scene().create("Lamp");
    o.transform().setPosition({side == 0 ? -6.0f : 6.0f, 2, 2});
    auto& l = o.addComponent<eng::Light>();
    l.type = eng::LightType::Point;
    l.range = 5;
    l.intensity = 3;
    l.color = colours[side];
  }
  const Frame f = draw(true);
  EXPECT_EQ(f.stats.drawCalls, 1) << "one call for the boxes under both lamps";
  for (float x : {-6.0f, 6.0f}) {
    const Vec3 s = cam.worldToScreenPoint({x, 1, 2});  // the top, facing the lamp above it
    const eng::Pixel p = at(int(s.x), int(s.y));
    EXPECT_EQ(x < 0, p.r > p.b) << "box at x " << x << ": " << int(p.r) << " red, " << int(p.b) << " blue";
  }
}

}  // namespace
