/*
 * Builds meshes from positions, normals and texture coordinates collected in a Builder. Flat
 * shapes go through face, round ones describe a profile as rows that lathe turns around y, and
 * disc closes the ends of the cylinder. All of them pass their triangles through Builder::tri,
 * which settles the winding, so callers may list corners in either direction. Done then moves the
 * collected arrays into the Mesh. Segment and ring counts are divisors here and must be at least
 * 1.
 */
#include "engine/render/Shapes.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng::shapes {

namespace {

// Collects vertices and triangles; every triangle is wound to face along its vertex normals, so
// each shape only has to get positions and normals right.
struct Builder {
  std::vector<Vertex> v;
  std::vector<std::uint32_t> i;

  // Returns the index of the new vertex for use in tri and quad. The normal may have any length
  // except zero, as it is normalized here.
  std::uint32_t add(Vec3 p, Vec3 n, Vec2 uv) {
    v.push_back({p, glm::normalize(n), uv});
    return static_cast<std::uint32_t>(v.size() - 1);
  }
  void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 cr = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // The length of cr is twice the triangle's area, so this drops areas below about 5e-8 (half
    // the square root of 1e-14).
    if (glm::dot(cr, cr) < 1e-14f) return;  // degenerate (the poles of a sphere)
    const Vec3 n = v[a].normal + v[b].normal + v[c].normal;
    // The cross product points to the side the current order faces; if that opposes the summed
    // vertex normals, swapping two corners turns the triangle round.
    if (glm::dot(cr, n) < 0) std::swap(b, c);
    i.insert(i.end(), {a, b, c});
  }
  // Splits along the a-c diagonal, so the corners must follow the outline; when one edge has
  // collapsed to a point, tri drops that half and keeps the other.
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    tri(a, b, c);
    tri(a, c, d);
  }
  // Moves both arrays out, so a Builder is good for one mesh.
  std::shared_ptr<Mesh> done(std::string name) { return std::make_shared<Mesh>(std::move(v), std::move(i), std::move(name)); }
};

// One flat face centred at c with axes u, v (half sizes included) and normal n.
void face(Builder& b, Vec3 c, Vec3 u, Vec3 v, Vec3 n) {
  const auto p0 = b.add(c - u - v, n, {0, 0});
  const auto p1 = b.add(c + u - v, n, {1, 0});
  const auto p2 = b.add(c + u + v, n, {1, 1});
  const auto p3 = b.add(c - u + v, n, {0, 1});
  b.quad(p0, p1, p2, p3);
}

// Rows of a lathe around y: each row is (radius, y, normal direction in the xy half-plane).
struct Row {
  float radius, y;
  Vec2 normal;  // (outward, up)
  float t;      // texture v
};

// Rows must come in order along the profile, since each is joined to the next. The last column
// repeats the first position with texture u = 1 instead of 0; sharing one column would squeeze the
// whole texture backwards into the last segment.
void lathe(Builder& b, const std::vector<Row>& rows, int segments) {
  const auto first = static_cast<std::uint32_t>(b.v.size());
  const int cols = segments + 1;
  for (const Row& r : rows)
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * mathx::kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 dir{std::cos(a), 0, std::sin(a)};
      b.add(dir * r.radius + Vec3(0, r.y, 0), dir * r.normal.x + Vec3(0, r.normal.y, 0),
            {static_cast<float>(s) / static_cast<float>(segments), r.t});
    }
  for (std::size_t r = 0; r + 1 < rows.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      // Vertices lie row by row, cols apart: with 24 segments a row has 25 vertices, so row 1,
      // column 3 is first + 28. Adding first lets the lathe follow other geometry in the same
      // Builder.
      const auto a = first + static_cast<std::uint32_t>(r * cols + s);
      const auto c = first + static_cast<std::uint32_t>((r + 1) * cols + s);
      b.quad(a, a + 1, c + 1, c);
    }
}

// Up is 1 or -1 and picks the side the disc faces. It adds its own rim vertices instead of reusing
// those of the lathe, whose normals point outward, so the edge of a cylinder stays sharp.
void disc(Builder& b, float radius, float y, float up, int segments) {
  const Vec3 n{0, up, 0};
  const auto centre = b.add({0, y, 0}, n, {0.5f, 0.5f});
  const auto first = static_cast<std::uint32_t>(b.v.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * mathx::kPi * static_cast<float>(s) / static_cast<float>(segments);
    // Maps the rim to the circle inscribed in the texture: angle 0 lands on (1, 0.5), a quarter
    // turn on (0.5, 1).
    b.add({std::cos(a) * radius, y, std::sin(a) * radius}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) b.tri(centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s + 1));
}

}  // namespace

std::shared_ptr<Mesh> box(Vec3 size) {
  Builder b;
  const Vec3 h = size * 0.5f;
  // Half-size axes, each used both as a face centre and as the edge directions of the faces beside
  // it.
  const Vec3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
  face(b, x, y, z, kRight);
  face(b, -x, z, y, -kRight);
  face(b, y, z, x, kUp);
  face(b, -y, x, z, -kUp);
  face(b, z, x, y, kForward);
  face(b, -z, y, x, -kForward);
  return b.done("box");
}

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings) {
  Builder b;
  std::vector<Row> rows;
  for (int r = 0; r <= rings; ++r) {
    // The angle runs from the top pole (0) to the bottom pole (pi), so sin gives the distance from
    // the axis and cos the height; the same pair is the unit normal.
    const float th = mathx::kPi * static_cast<float>(r) / static_cast<float>(rings);
    rows.push_back({radius * std::sin(th), radius * std::cos(th), {std::sin(th), std::cos(th)},
                    1 - static_cast<float>(r) / static_cast<float>(rings)});
  }
  lathe(b, rows, segments);
  return b.done("sphere");
}

std::shared_ptr<Mesh> capsule(float radius, float height, int segments, int capRings) {
  Builder b;
  // Half the length of the straight part. A height below two radii gives 0, and the result is a
  // sphere of the full radius, taller than asked.
  const float half = std::max(height * 0.5f - radius, 0.0f);
  std::vector<Row> rows;
  for (int r = 0; r <= capRings; ++r) {  // top cap down to the equator
    const float th = 0.5f * mathx::kPi * static_cast<float>(r) / static_cast<float>(capRings);
    rows.push_back({radius * std::sin(th), half + radius * std::cos(th), {std::sin(th), std::cos(th)}, 0});
  }
  // The equator is written a second time, lower down, and the strip between the two equator rows
  // is the straight wall. With half = 0 they coincide and tri drops that strip.
  for (int r = 0; r <= capRings; ++r) {  // equator of the bottom cap down to the pole
    const float th = 0.5f * mathx::kPi * (1 + static_cast<float>(r) / static_cast<float>(capRings));
    rows.push_back({radius * std::sin(th), -half + radius * std::cos(th), {std::sin(th), std::cos(th)}, 0});
  }
  const float total = 2 * half + 2 * radius;
  // Texture v follows the height, so the wall is not squeezed against the caps: radius 0.5 and
  // height 2 give half 0.5 and total 2, with the upper equator at y 0.5 getting (0.5 + 0.5 + 0.5)
  // / 2 = 0.75.
  for (Row& r : rows) r.t = total > 0 ? (r.y + half + radius) / total : 0;
  lathe(b, rows, segments);
  return b.done("capsule");
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments) {
  Builder b;
  const float h = height * 0.5f;
  lathe(b, {{radius, h, {1, 0}, 1}, {radius, -h, {1, 0}, 0}}, segments);
  disc(b, radius, h, 1, segments);
  disc(b, radius, -h, -1, segments);
  return b.done("cylinder");
}

std::shared_ptr<Mesh> plane(Vec2 size) {
  Builder b;
  face(b, Vec3(0), {0, 0, size.y * 0.5f}, {size.x * 0.5f, 0, 0}, kUp);
  return b.done("plane");
}

std::shared_ptr<Mesh> quad(Vec2 size) {
  Builder b;
  face(b, Vec3(0), {0, size.y * 0.5f, 0}, {size.x * 0.5f, 0, 0}, -kForward);
  return b.done("quad");
}

std::shared_ptr<Mesh> ramp(Vec3 size) {
  Builder b;
  const Vec3 h = size * 0.5f;
  // Floor and back wall.
  face(b, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, -kUp);
  face(b, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, kForward);
  // The slope from the front bottom edge to the back top edge.
  const Vec3 slopeN = glm::normalize(Vec3(0, size.z, -size.y));
  // The slope runs along (0, size.y, size.z), and slopeN is perpendicular to it because size.y *
  // size.z cancels in the dot product. For a unit cube it is about (0, 0.71, -0.71), up and to the
  // front.
  const auto s0 = b.add({-h.x, -h.y, -h.z}, slopeN, {0, 0});
  const auto s1 = b.add({h.x, -h.y, -h.z}, slopeN, {1, 0});
  const auto s2 = b.add({h.x, h.y, h.z}, slopeN, {1, 1});
  const auto s3 = b.add({-h.x, h.y, h.z}, slopeN, {0, 1});
  b.quad(s0, s1, s2, s3);
  // Triangular sides.
  for (float sx : {-1.0f, 1.0f}) {
    const Vec3 n{sx, 0, 0};
    const auto a = b.add({sx * h.x, -h.y, -h.z}, n, {0, 0});
    const auto c = b.add({sx * h.x, -h.y, h.z}, n, {1, 0});
    const auto d = b.add({sx * h.x, h.y, h.z}, n, {1, 1});
    // This corner order faces -x, so it fits the left side as it is and tri flips it for the right
    // one.
    b.tri(a, c, d);
  }
  return b.done("ramp");
}

}  // namespace eng::shapes
