// The per-pixel light list: every light that reaches a point in view (within its range, and for a
// spot light within its cone) is listed in the cluster of that point's pixel and depth, a cluster out of every light's reach lists none, a crowded
// cluster keeps the lights nearest the eye, and point lights are listed before spot lights.
#include "engine/render/gl/LightClusters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <vector>

#include "engine/render/gl/LocalLight.h"

namespace {

using eng::Mat4;
using eng::Vec3;
using eng::Vec4;
using eng::gl::LightClusters;
using eng::gl::LocalLight;

constexpr int kWidth = 1270, kHeight = 710;  // not whole tiles: the last column and row are cut
constexpr float kNear = 0.3f, kFar = 200;

struct View {
  bool orthographic;
  Mat4 view, projection;
};

View makeView(bool orthographic) {
  const Vec3 eye(2, 5, -10);
  View v{orthographic, glm::lookAtLH(eye, Vec3(0, 0, 15), Vec3(0, 1, 0)), {}};
  const float aspect = static_cast<float>(kWidth) / kHeight;
  v.projection = orthographic ? glm::orthoLH_NO(-12 * aspect, 12 * aspect, -12.0f, 12.0f, kNear, kFar)
                              : glm::perspectiveLH_NO(glm::radians(60.0f), aspect, kNear, kFar);
  return v;
}

// The world point seen at pixel (x, y) at `depth` along the camera.
Vec3 pointAt(const View& v, float x, float y, float depth) {
  const float nx = 2 * x / kWidth - 1, ny = 2 * y / kHeight - 1;
  const float scale = v.orthographic ? 1 : depth;
  const Vec4 inCamera(nx * scale / v.projection[0][0], ny * scale / v.projection[1][1], depth, 1);
  return Vec3(glm::inverse(v.view) * inCamera);
}

LocalLight point(Vec3 at, float range) {
  LocalLight l;
  l.position = at;
  l.range = range;
  return l;
}

TEST(LightClusters, EveryLightThatReachesAPointIsListedInThatPointsCluster) {
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    const View v = makeView(orthographic);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    // Lights ahead, far off, astride the near plane and behind the eye, nearest to the eye first;
    // every third a spot light of 10 to 80 degrees each side, pointing anywhere.
    std::vector<LocalLight> lights;
    for (int i = 0; i < 40; ++i) {
      LocalLight l = point({unit(random) * 50 - 25, unit(random) * 6, unit(random) * 70 - 14}, 1 + unit(random) * 9);
      if (i % 3 == 0) {
        l.direction = glm::normalize(Vec3(unit(random), unit(random), unit(random)) - 0.5f);
        l.cosOuter = std::cos(glm::radians(10 + unit(random) * 70));
        l.cosInner = (1 + l.cosOuter) / 2;
      }
      lights.push_back(l);
    }
    const Vec3 eye = Vec3(glm::inverse(v.view)[3]);
    std::sort(lights.begin(), lights.end(), [&](const LocalLight& a, const LocalLight& b) {
      return glm::length(a.position - eye) < glm::length(b.position - eye);
    });
    LightClusters clusters;
    clusters.build(v.view, v.projection, kNear, kWidth, kHeight, lights);

    // Points anywhere in view, and as many again inside the lights' reach, where a cut shows.
    int checked = 0, listedBeyondReach = 0, reaching = 0;
    auto check = [&](float x, float y, float depth) {
      const Vec3 p = pointAt(v, x, y, depth);
      const std::vector<int> listed = clusters.lightsIn(static_cast<int>(x) / LightClusters::kTilePixels,
                                                        static_cast<int>(y) / LightClusters::kTilePixels,
                                                        clusters.sliceOf(depth));
      ++checked;
      for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
        const LocalLight& l = lights[i];
        const Vec3 toPoint = p - l.position;
        const bool inCone = !l.spot() || glm::dot(glm::normalize(toPoint), l.direction) > l.cosOuter;
        const bool reaches = glm::length(toPoint) < l.range && inCone;
        const bool isListed = std::find(listed.begin(), listed.end(), i) != listed.end();
        reaching += reaches;
        listedBeyondReach += isListed && !reaches;
        if (reaches && !isListed && listed.size() < LightClusters::kMaxLightsPerCluster) {
          ADD_FAILURE() << "light " << i << (l.spot() ? " (spot)" : "") << " reaches pixel (" << x << ", " << y
                        << ") at depth " << depth << " but its cluster does not list it";
          return false;
        }
      }
      return true;
    };
    for (int n = 0; n < 20000; ++n)
      if (!check(std::floor(unit(random) * kWidth) + 0.5f, std::floor(unit(random) * kHeight) + 0.5f,
                 kNear + unit(random) * 70))
        return;
    int nearLights = 0;
    for (int n = 0; nearLights < 20000 && n < 200000; ++n) {
      const LocalLight& l = lights[static_cast<std::size_t>(n) % lights.size()];
      const Vec3 offset = (Vec3(unit(random), unit(random), unit(random)) * 2.0f - 1.0f) * l.range;
      const Vec4 inCamera = v.view * Vec4(l.position + offset, 1);
      const Vec4 clip = v.projection * inCamera;
      const float x = (clip.x / clip.w * 0.5f + 0.5f) * kWidth, y = (clip.y / clip.w * 0.5f + 0.5f) * kHeight;
      if (inCamera.z < kNear || x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
      ++nearLights;
      if (!check(std::floor(x) + 0.5f, std::floor(y) + 0.5f, inCamera.z)) return;
    }
    EXPECT_EQ(nearLights, 20000);
    EXPECT_EQ(checked, 40000);
    EXPECT_GT(reaching, 1000) << "the lights reach many of the points tried";
    EXPECT_LT(listedBeyondReach, checked * static_cast<int>(lights.size()) / 10)
        << "a cluster lists few of the lights that do not reach its points";
  }
}

TEST(LightClusters, AClusterOutOfReachListsNoneAndACrowdedOneKeepsTheNearest) {
  const View v = makeView(false);
  std::vector<LocalLight> lights;
  for (int i = 0; i < LightClusters::kMaxLightsPerCluster + 4; ++i)
    lights.push_back(point({0, 0, 10 + 0.01f * static_cast<float>(i)}, 3));
  LightClusters clusters;
  clusters.build(v.view, v.projection, kNear, kWidth, kHeight, lights);
  const Vec4 at = v.view * Vec4(0, 0, 10, 1);
  const Vec4 clip = v.projection * at;
  const int tx = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth) / LightClusters::kTilePixels;
  const int ty = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * kHeight) / LightClusters::kTilePixels;
  std::vector<int> nearest(LightClusters::kMaxLightsPerCluster);
  for (int i = 0; i < LightClusters::kMaxLightsPerCluster; ++i) nearest[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(clusters.lightsIn(tx, ty, clusters.sliceOf(at.z)), nearest);
  EXPECT_TRUE(clusters.lightsIn(0, 0, clusters.sliceOf(at.z)).empty()) << "the corner tile is out of reach";
  EXPECT_TRUE(clusters.lightsIn(tx, ty, clusters.sliceOf(at.z + 30)).empty()) << "far behind the lights";

  // Spot lights come after the point lights in a cluster, each kind nearest first.
  LocalLight spot = point({0, 0, 9.9f}, 3);
  spot.cosOuter = 0.5f;
  spot.cosInner = 0.8f;
  clusters.build(v.view, v.projection, kNear, kWidth, kHeight, {spot, point({0, 0, 10}, 3), spot, point({0, 0, 10.1f}, 3)});
  EXPECT_EQ(clusters.lightsIn(tx, ty, clusters.sliceOf(at.z)), (std::vector<int>{1, 3, 0, 2}));

  clusters.build(v.view, v.projection, kNear, kWidth, kHeight, {point({0, 0, -20}, 5)});
  EXPECT_EQ(clusters.entries(), 0) << "a light behind the eye lists nowhere";
}

}  // namespace
