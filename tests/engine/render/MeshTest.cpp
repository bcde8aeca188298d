// Procedural meshes: closed, outward-wound, unit normals, the sizes they promise; the cache by name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shapes.h"
#include "engine/testkit/TestWorld.h"

namespace {

using eng::Vec3;
// Builds each procedural shape and checks its triangles, normals, bounds and volume against
// figures worked out by hand. One parameterised test runs over the whole table of shapes, and
// separate tests cover which way the open and sloped ones face. The rest look meshes up by name
// and edit one in place, where the cached bounds and version have to be refreshed by a call.
constexpr float kPi = eng::mathx::kPi;

// Signed volume by the divergence theorem: positive only when every triangle faces outwards.
float signedVolume(const eng::Mesh& m) {
  double v = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    // Each term is the signed volume of the tetrahedron between the origin and one triangle. Parts
    // outside the shape cancel out, so the sum holds wherever a closed mesh lies; for the 1 x 2 x
    // 3 box it is 6.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// The shape is held as a function, so the mesh is built inside the test and not when the table is
// set up.
struct ShapeCase {
  const char* name;
  std::function<std::shared_ptr<eng::Mesh>()> make;
  Vec3 size;
  float volume;     // 0 for open shapes
  float tolerance;  // relative, for curved shapes made of flat facets
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, AreWoundOutwardsWithUnitNormalsAndTheirSize) {
  const ShapeCase& c = GetParam();
  const auto mesh = c.make();
  ASSERT_FALSE(mesh->indices.empty());
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  // Has to pass before the loops below use the indices to read vertices; ASSERT ends the test at
  // the first bad one.
  for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
  for (const eng::Vertex& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1, 1e-4);
  for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
    const eng::Vertex& a = mesh->vertices[mesh->indices[i]];
    const eng::Vertex& b = mesh->vertices[mesh->indices[i + 1]];
    const eng::Vertex& d = mesh->vertices[mesh->indices[i + 2]];
    // The cross product points to the side the winding faces. Comparing it with the sum of the
    // three normals works on curved shapes too, where the corners differ, and the strict > 0 also
    // rejects triangles with no area.
    const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
    ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0) << c.name << " triangle " << i / 3;
  }
  const Vec3 size = mesh->bounds().size();
  EXPECT_NEAR(size.x, c.size.x, 1e-4) << c.name;
  EXPECT_NEAR(size.y, c.size.y, 1e-4) << c.name;
  EXPECT_NEAR(size.z, c.size.z, 1e-4) << c.name;
  // The plane and the quad enclose nothing, so their 0 skips this check.
  if (c.volume > 0) {
    EXPECT_NEAR(signedVolume(*mesh), c.volume, c.volume * c.tolerance) << c.name;
  }
}

// The capsule's height of 2 includes both caps: with radius 0.5 a cylinder of height 1 is left, so
// the volume is about 0.785 + 0.524 = 1.309. The ramp is half of its 2 x 1 x 4 box, which is 4.
// Flat facets lie inside the curve, hence the wider tolerance for round shapes. The last function
// names each test after its shape.
INSTANTIATE_TEST_SUITE_P(
    Procedural, Shapes,
    ::testing::Values(
        ShapeCase{"box", [] { return eng::shapes::box({1, 2, 3}); }, {1, 2, 3}, 6, 1e-5f},
        ShapeCase{"sphere", [] { return eng::shapes::sphere(0.5f); }, Vec3(1), 4.0f / 3 * kPi * 0.125f, 0.03f},
        ShapeCase{"capsule", [] { return eng::shapes::capsule(0.5f, 2); }, {1, 2, 1},
                  kPi * 0.25f * 1 + 4.0f / 3 * kPi * 0.125f, 0.05f},
        ShapeCase{"cylinder", [] { return eng::shapes::cylinder(0.5f, 2); }, {1, 2, 1}, kPi * 0.25f * 2, 0.02f},
        ShapeCase{"ramp", [] { return eng::shapes::ramp({2, 1, 4}); }, {2, 1, 4}, 4, 1e-5f},
        ShapeCase{"plane", [] { return eng::shapes::plane({3, 2}); }, {3, 0, 2}, 0, 0},
        ShapeCase{"quad", [] { return eng::shapes::quad({3, 2}); }, {3, 2, 0}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shapes, PlaneFacesUpAndQuadFacesTheCamera) {
  const auto plane = eng::shapes::plane();
  const auto quad = eng::shapes::quad();
  for (const auto& v : plane->vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
  for (const auto& v : quad->vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

TEST(Shapes, RampRisesTowardsItsBack) {
  const auto ramp = eng::shapes::ramp();
  for (const auto& v : ramp->vertices)
    if (v.position.y > 0.4f) {
      EXPECT_GT(v.position.z, 0.4f) << "the top edge is at the back (+z)";
    }
}

TEST(MeshCache, NamesGiveOneSharedMeshAndUnknownNamesWarnOnce) {
  // The world is here for its log, which collects the warnings counted below.
  eng::TestWorld w;
  const auto box = eng::Mesh::findAsset("box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box, eng::Mesh::findAsset("box"));
  EXPECT_EQ(box->name, "box");
  EXPECT_NE(eng::Mesh::findAsset("cube"), nullptr);
  for (const char* n : {"sphere", "capsule", "cylinder", "plane", "quad", "ramp", "wedge"})
    EXPECT_NE(eng::Mesh::findAsset(n), nullptr) << n;
  EXPECT_EQ(eng::Mesh::findAsset("teapot"), nullptr);
  EXPECT_EQ(eng::Mesh::findAsset("teapot"), nullptr);
  EXPECT_EQ(w.log().count("Unknown mesh \"teapot\""), 1);
  auto mine = eng::shapes::box({2, 2, 2});
  // The mesh is stored as given, so the lookup returns the very same pointer.
  eng::Mesh::define("crate", mine);
  EXPECT_EQ(eng::Mesh::findAsset("crate"), mine);
}

TEST(MeshEdits, MarkChangedRefreshesBoundsAndVersion) {
  auto m = eng::shapes::box();
  const auto before = m->version();
  for (auto& v : m->vertices) v.position *= 3.0f;
  // Vertices are written directly, so the mesh learns of the edit only through this call; without
  // it the bounds would still be those of the unscaled box.
  m->markChanged();
  EXPECT_GT(m->version(), before);
  EXPECT_NEAR(m->bounds().size().x, 3, 1e-5);
  // The two ranges split the box's 36 indices into 6 and 30, so the second starts at index 6.
  // Asking for range 5 gives that last one.
  m->subMeshes = {{0, 6}, {6, 30}};
  EXPECT_EQ(m->subMeshCount(), 2);
  EXPECT_EQ(m->subMesh(5).firstIndex, 6u) << "past the last range reads the last range";
}

}  // namespace
