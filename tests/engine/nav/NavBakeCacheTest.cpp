/*
 * Bakes a small level with an on-disk cache and checks when a bake may load the stored mesh and
 * when it has to build a new one. The fixture points the navigation system at a fresh folder, so
 * the first bake of each test fills it. A test then repeats the bake, after changing an input or
 * the file where its case calls for it, and lastBakeFromCache() tells which way the mesh came.
 * Planned paths are compared as well, since a mesh that loads but plans differently would be no
 * use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../services/TempFolder.h"
#include "NavFixture.h"
#include "engine/core/Log.h"
#include "engine/nav/NavBakeCache.h"

namespace navtest {
namespace {

// Part of the log message for a rejected cache file; the tests count the lines that contain it.
constexpr const char* kIgnored = "navigation cache";

// The fixture's level baked as the scene "Yard" with its meshes cached in a fresh folder.
class NavBakeCacheTest : public NavFixture {
 protected:
  // The scene name is part of the cache key, so it is set before any bake. Enabling the cache here
  // makes even the first bake of a test write its file.
  NavBakeCacheTest() {
    world.scene().setName("Yard");
    nav.useBakeCache(folder.path(), "content-1");
  }

  // Gives an empty path unless the folder holds exactly one file, so a missing file and an
  // unexpected second one both fail the callers' assertions.
  std::filesystem::path cacheFile() const {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) files.push_back(e.path());
    return files.size() == 1 ? files.front() : std::filesystem::path{};
  }

  // Corners of paths that go round the wall, over the link and to the unreachable island.
  std::vector<std::vector<Vec3>> plannedPaths() const {
    const std::pair<Vec3, Vec3> queries[] = {{{0, 0, -8}, {0, 0, -2}}, {{-8, 0, -8}, {5, 0, 8}}, {{0, 0, -8}, {40, 0, 0}}};
    std::vector<std::vector<Vec3>> out;
    for (const auto& [from, to] : queries) out.push_back(nav.findPath(from, to).corners);
    return out;
  }

  testing_support::TempFolder folder;
};

TEST_F(NavBakeCacheTest, SecondBakeLoadsTheCachedMeshAndPlansTheSamePaths) {
  bakeLevel();
  EXPECT_FALSE(nav.lastBakeFromCache());
  ASSERT_FALSE(cacheFile().empty());
  const auto fresh = plannedPaths();
  const int polygons = nav.mesh().polygonCount();
  ASSERT_EQ(nav.findPath({0, 0, -8}, {0, 0, 8}).status, eng::PathStatus::Complete);

  // The geometry passed in has no link; the bake collects it from the NavLink object that
  // bakeLevel() left in the scene. Both bakes therefore see the same input.
  ASSERT_TRUE(nav.bake(world.scene(), levelGeometry())) << nav.lastError();
  EXPECT_TRUE(nav.lastBakeFromCache());
  EXPECT_EQ(nav.mesh().polygonCount(), polygons);
  EXPECT_EQ(nav.mesh().linkCount(), 1);
  // Corners are compared exactly, without a tolerance: a loaded mesh must plan the very same
  // points as the fresh one.
  EXPECT_EQ(plannedPaths(), fresh);
  // The link's id still names its component, so agents can cross it.
  const eng::NavPath over = nav.findPath({0, 0, -8}, {0, 0, 8});
  EXPECT_EQ(over.status, eng::PathStatus::Complete);
}

TEST_F(NavBakeCacheTest, OtherContentSettingsOrGeometryBakeAgain) {
  bakeLevel();
  // The changes pile up, as none is undone. Each case therefore differs by one input from the bake
  // just before it, which was cached.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"content", [this] { nav.useBakeCache(folder.path(), "content-2"); }},
      {"settings", [this] { nav.bakeSettings.agentRadius = 0.3f; }},
      {"geometry", [this] { linkObject->getComponent<eng::NavLink>()->endPoint.x = 1; }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    ASSERT_TRUE(nav.bake(world.scene(), levelGeometry())) << nav.lastError();
    EXPECT_FALSE(nav.lastBakeFromCache());
    // The new bake replaced (or joined) the files, and is what the next bake reads.
    ASSERT_TRUE(nav.bake(world.scene(), levelGeometry()));
    EXPECT_TRUE(nav.lastBakeFromCache());
  }
}

TEST_F(NavBakeCacheTest, DamagedFileIsIgnoredWithOneLineAndBakedAgain) {
  using Bytes = std::vector<char>;
  // Each entry damages a whole file in place. The xor with a nonzero value is certain to alter its
  // byte, and the last case fills bytes 32 to 35 with ones, a size far beyond what the file holds.
  const std::pair<const char*, std::function<void(Bytes&)>> damages[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"cut inside the header", [](Bytes& b) { b.resize(10); }},
      {"cut inside the mesh", [](Bytes& b) { b.resize(b.size() / 2); }},
      {"longer than written", [](Bytes& b) { b.push_back(0); }},
      {"one mesh byte changed", [](Bytes& b) { b[b.size() - 40] ^= 0x5a; }},
      {"garbage of the same size", [](Bytes& b) { for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i * 31 + 7); }},
      {"huge mesh size in the header", [](Bytes& b) { for (int i = 32; i < 36; ++i) b[i] = '\xff'; }},
  };
  bakeLevel();
  const auto fresh = plannedPaths();
  const std::filesystem::path file = cacheFile();
  ASSERT_FALSE(file.empty());
  // Each round needs the whole file that the round before wrote back, which is why it ends by
  // checking that a bake loads from the cache again.
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    Bytes bytes;
    {
      // The inner block closes the reader before the same file is opened for writing.
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    damage(bytes);
    // The temporary stream is flushed and closed at the end of this statement, so the bake below
    // reads the complete damaged file.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A new capture each round keeps the count of one from including earlier rounds.
    eng::log::Capture log;
    ASSERT_TRUE(nav.bake(world.scene(), levelGeometry())) << nav.lastError();
    EXPECT_FALSE(nav.lastBakeFromCache());
    EXPECT_EQ(log.count(kIgnored), 1);
    EXPECT_EQ(plannedPaths(), fresh);
    // Baked again and written again whole.
    ASSERT_TRUE(nav.bake(world.scene(), levelGeometry()));
    EXPECT_TRUE(nav.lastBakeFromCache());
  }
}

TEST_F(NavBakeCacheTest, WellFormedFileHoldingNoMeshIsIgnored) {
  bakeLevel();
  eng::NavGeometry g = levelGeometry();
  // What the bake collects: the level plus the NavLink component's link.
  g.links.push_back({kLinkStart, kLinkEnd, 0.5f, true, 1});
  const eng::NavBakeCache cache(folder.path());
  // The key is rebuilt by hand and must match the bake's in scene, content, settings and geometry
  // digest. A link field that differed would change the digest, and the file stored below would
  // never be looked up.
  const eng::NavBakeKey key{"Yard", "content-1", nav.bakeSettings, eng::NavBakeCache::geometryDigest(g)};
  ASSERT_EQ(cache.fileFor(key), cacheFile()) << "the test's key differs from the bake's";
  // Written through the cache's own store(), so the file around the bytes is valid and only
  // reading the mesh itself can reject it.
  ASSERT_TRUE(cache.store(key, std::vector<unsigned char>(4096, 0x11)));
  eng::log::Capture log;
  ASSERT_TRUE(nav.bake(world.scene(), levelGeometry())) << nav.lastError();
  EXPECT_FALSE(nav.lastBakeFromCache());
  EXPECT_EQ(log.count(kIgnored), 1);
  EXPECT_GT(nav.mesh().polygonCount(), 0);
}

}  // namespace
}  // namespace navtest
