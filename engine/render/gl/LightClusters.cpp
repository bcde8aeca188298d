#include "engine/render/gl/LightClusters.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/render/gl/Gl.h"
#include "engine/render/gl/LocalLight.h"

namespace eng::gl {

namespace {
// Depths below this are taken as this (an orthographic camera may sit its near plane at 0).
constexpr float kLeastDepth = 1e-3f;
// The log-spaced slices span at least this share beyond their start, so a scale is always finite.
constexpr float kLeastDepthSpan = 1.5f;
// The first slice reaches at least this deep (metres): the view's nearest metres hold few pixels.
constexpr float kFirstSliceDepth = 1.0f;
// Cluster boxes grow by this share of their size: a pixel on a slice's boundary may round into
// the next slice, and the light that reaches it must be listed there too.
constexpr float kBoxSlack = 1e-3f;
// A cluster's first byte: its point lights in the low four bits, its spot lights above.
constexpr int kCountMask = 15;
constexpr int kSpotShift = 4;

// A spot light's cone of up to 60 degrees each side fits in a smaller sphere than its range: the
// one through its tip and its rim, which the whole cone (tip, rim and the cap between) lies in.
constexpr float kLeastConeCos = 0.5f;
struct Reach {
  Vec3 centre;
  float radius;
};
Reach reachOf(const LocalLight& l) {
  if (!l.spot() || l.cosOuter < kLeastConeCos) return {l.position, l.range};
  const float radius = l.range / (2 * l.cosOuter);
  return {l.position + l.direction * radius, radius};
}

// The plane through the view's rays at tile corners `a` and `b` (origin + step * z), facing the
// side where `inside` lies.
Vec4 planeThrough(Vec3 originA, Vec3 stepA, Vec3 originB, Vec3 stepB, Vec3 inside) {
  const Vec3 p = originA + stepA, q = originA + stepA * 2.0f, s = originB + stepB;
  Vec3 n = glm::normalize(glm::cross(q - p, s - p));
  if (glm::dot(n, inside - p) < 0) n = -n;
  return Vec4(n, -glm::dot(n, p));
}

float squaredDistanceToBox(Vec3 p, Vec3 lo, Vec3 hi) {
  const Vec3 outside = glm::max(glm::max(lo - p, p - hi), Vec3(0));
  return glm::dot(outside, outside);
}
}  // namespace

LightClusters::~LightClusters() {
  if (!alive(generation_)) return;
  for (const Target& t : textures_) {
    const GLuint name = t.name;
    if (name) glDeleteTextures(1, &name);
  }
}

std::string LightClusters::shaderConstants() {
  return "#define CLUSTER_TILE " + std::to_string(kTilePixels) + "\n#define CLUSTER_SLICES " + std::to_string(kSlices) +
         "\n#define CLUSTER_TEXELS " + std::to_string(kTexelsPerCluster) + "\n";
}

float LightClusters::sliceStart(int s) const {
  if (s <= 0) return near_;
  if (s == 1) return split_;
  if (s >= kSlices) return far_;
  return std::exp2((static_cast<float>(s) - sliceBias_) / sliceScale_);
}

int LightClusters::sliceOf(float depth) const {
  const float s = std::log2(std::max(depth, kLeastDepth)) * sliceScale_ + sliceBias_;
  return static_cast<int>(std::clamp(s, 0.0f, static_cast<float>(kSlices - 1)));
}

void LightClusters::build(const Mat4& view, const Mat4& projection, float nearPlane, int width, int height,
                          const std::vector<LocalLight>& lights) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  tilesX_ = (width_ + kTilePixels - 1) / kTilePixels;
  tilesY_ = (height_ + kTilePixels - 1) / kTilePixels;
  const std::size_t clusters = static_cast<std::size_t>(tilesX_) * tilesY_ * kSlices;
  cells_.resize(clusters * kSlots);
  for (std::size_t c = 0; c < clusters; ++c) cells_[c * kSlots] = 0;
  entries_ = 0;

  // Slice 0 runs from the near plane to where the lights begin to reach (but at least
  // kFirstSliceDepth); the others are spaced in the logarithm of the depth from there to the
  // farthest reach, where no pixel takes a light any more.
  const std::size_t count = std::min(lights.size(), static_cast<std::size_t>(kMaxLights));
  near_ = std::max(nearPlane, kLeastDepth);
  float nearestReach = 1e30f, farthestReach = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float z = (view * Vec4(lights[i].position, 1)).z;
    nearestReach = std::min(nearestReach, z - lights[i].range);
    farthestReach = std::max(farthestReach, z + lights[i].range);
  }
  split_ = std::max({near_, kFirstSliceDepth, nearestReach});
  far_ = std::max(farthestReach, split_ * kLeastDepthSpan);
  sliceScale_ = static_cast<float>(kSlices - 1) / std::log2(far_ / split_);
  sliceBias_ = 1 - std::log2(split_) * sliceScale_;
  if (count == 0) return;

  // The rays through the tiles' corners, in camera space: the near and far points of each.
  const Mat4 unproject = glm::inverse(projection);
  rayOrigin_.resize(static_cast<std::size_t>(tilesX_ + 1) * (tilesY_ + 1));
  rayStep_.resize(rayOrigin_.size());
  for (int j = 0; j <= tilesY_; ++j)
    for (int i = 0; i <= tilesX_; ++i) {
      const float nx = 2.0f * static_cast<float>(std::min(i * kTilePixels, width_)) / static_cast<float>(width_) - 1;
      const float ny = 2.0f * static_cast<float>(std::min(j * kTilePixels, height_)) / static_cast<float>(height_) - 1;
      Vec4 a = unproject * Vec4(nx, ny, -1, 1), b = unproject * Vec4(nx, ny, 1, 1);
      a /= a.w;
      b /= b.w;
      const Vec3 step = Vec3(b - a) / (b.z - a.z);
      const std::size_t at = static_cast<std::size_t>(j) * (tilesX_ + 1) + i;
      rayStep_[at] = step;
      rayOrigin_[at] = Vec3(a) - step * a.z;
    }

  // The planes between tile columns (facing right) and rows (facing up): a light meets a tile
  // only where its sphere reaches past both of the tile's side planes.
  const auto ray = [&](int i, int j) { return static_cast<std::size_t>(j) * (tilesX_ + 1) + i; };
  columnPlanes_.resize(static_cast<std::size_t>(tilesX_) + 1);
  rowPlanes_.resize(static_cast<std::size_t>(tilesY_) + 1);
  for (int i = 0; i <= tilesX_; ++i) {
    const std::size_t a = ray(i, 0), b = ray(i, tilesY_), toward = ray(i < tilesX_ ? i + 1 : i - 1, 0);
    Vec4 p = planeThrough(rayOrigin_[a], rayStep_[a], rayOrigin_[b], rayStep_[b], rayOrigin_[toward] + rayStep_[toward]);
    columnPlanes_[static_cast<std::size_t>(i)] = i < tilesX_ ? p : -p;
  }
  for (int j = 0; j <= tilesY_; ++j) {
    const std::size_t a = ray(0, j), b = ray(tilesX_, j), toward = ray(0, j < tilesY_ ? j + 1 : j - 1);
    Vec4 p = planeThrough(rayOrigin_[a], rayStep_[a], rayOrigin_[b], rayStep_[b], rayOrigin_[toward] + rayStep_[toward]);
    rowPlanes_[static_cast<std::size_t>(j)] = j < tilesY_ ? p : -p;
  }

  for (std::size_t li = 0; li < count; ++li) {
    const LocalLight& l = lights[li];
    const bool spot = l.spot();
    const Reach reach = reachOf(l);
    const Vec3 c = Vec3(view * Vec4(reach.centre, 1));
    const float r = reach.radius;
    const float zLo = std::max(c.z - r, near_), zHi = c.z + r;
    if (zHi < near_) continue;
    // The tiles under the light's box (cut at the near plane), from its corners on screen.
    Vec2 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 8; ++k) {
      const Vec4 corner(c.x + ((k & 1) ? r : -r), c.y + ((k & 2) ? r : -r), (k & 4) ? zHi : zLo, 1);
      const Vec4 clip = projection * corner;
      const Vec2 ndc = Vec2(clip) / clip.w;
      lo = glm::min(lo, ndc);
      hi = glm::max(hi, ndc);
    }
    if (hi.x < -1 || hi.y < -1 || lo.x > 1 || lo.y > 1) continue;
    auto tile = [](float ndc, int pixels, int tiles) {
      const float px = (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(pixels);
      return std::clamp(static_cast<int>(px) / kTilePixels, 0, tiles - 1);
    };
    const int x0 = tile(lo.x, width_, tilesX_), x1 = tile(hi.x, width_, tilesX_);
    const int y0 = tile(lo.y, height_, tilesY_), y1 = tile(hi.y, height_, tilesY_);
    const int s0 = sliceOf(zLo), s1 = sliceOf(zHi);
    for (int s = s0; s <= s1; ++s) {
      const float z0 = sliceStart(s), z1 = sliceStart(s + 1);
      for (int ty = y0; ty <= y1; ++ty) {
        // Below the row's lower plane: so are the rows above; above its upper plane: try the next.
        if (glm::dot(Vec3(rowPlanes_[ty]), c) + rowPlanes_[ty].w < -r) break;
        if (glm::dot(Vec3(rowPlanes_[ty + 1]), c) + rowPlanes_[ty + 1].w > r) continue;
        for (int tx = x0; tx <= x1; ++tx) {
          if (glm::dot(Vec3(columnPlanes_[tx]), c) + columnPlanes_[tx].w < -r) break;
          if (glm::dot(Vec3(columnPlanes_[tx + 1]), c) + columnPlanes_[tx + 1].w > r) continue;
          Vec3 boxLo(1e30f), boxHi(-1e30f);
          for (int k = 0; k < 4; ++k) {
            const std::size_t at = static_cast<std::size_t>(ty + (k >> 1)) * (tilesX_ + 1) + tx + (k & 1);
            for (float z : {z0, z1}) {
              const Vec3 p = rayOrigin_[at] + rayStep_[at] * z;
              boxLo = glm::min(boxLo, p);
              boxHi = glm::max(boxHi, p);
            }
          }
          const Vec3 slack = (boxHi - boxLo) * kBoxSlack;
          if (squaredDistanceToBox(c, boxLo - slack, boxHi + slack) > r * r) continue;
          std::uint8_t* cell = &cells_[((static_cast<std::size_t>(s) * tilesY_ + ty) * tilesX_ + tx) * kSlots];
          const int points = cell[0] & kCountMask, spots = cell[0] >> kSpotShift;
          if (points + spots >= kMaxLightsPerCluster) continue;
          if (spot) {
            cell[1 + points + spots] = static_cast<std::uint8_t>(li);
            cell[0] = static_cast<std::uint8_t>(points | (spots + 1) << kSpotShift);
          } else {
            // Point lights go before the spot lights, which move up one.
            std::copy_backward(cell + 1 + points, cell + 1 + points + spots, cell + 2 + points + spots);
            cell[1 + points] = static_cast<std::uint8_t>(li);
            cell[0] = static_cast<std::uint8_t>((points + 1) | spots << kSpotShift);
          }
          ++entries_;
        }
      }
    }
  }
}

void LightClusters::upload(unsigned unit) {
  const int w = tilesX_ * kTexelsPerCluster, h = tilesY_ * kSlices;
  if (w == 0 || h == 0) return;
  glActiveTexture(unit);
  if (!alive(generation_)) {
    for (Target& t : textures_) t = {};
    generation_ = generation();
  }
  Target& t = textures_[next_];
  next_ = (next_ + 1) % kTextures;
  if (!t.name) {
    GLuint name = 0;
    glGenTextures(1, &name);
    t.name = name;
  }
  glBindTexture(GL_TEXTURE_2D, t.name);
  if (w != t.width || h != t.height) {
    // Integer textures are only complete without filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8UI, w, h, 0, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE, cells_.data());
    t.width = w;
    t.height = h;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE, cells_.data());
  }
}

std::vector<int> LightClusters::lightsIn(int tileX, int tileY, int slice) const {
  std::vector<int> out;
  if (tileX < 0 || tileY < 0 || slice < 0 || tileX >= tilesX_ || tileY >= tilesY_ || slice >= kSlices) return out;
  const std::uint8_t* cell = &cells_[((static_cast<std::size_t>(slice) * tilesY_ + tileY) * tilesX_ + tileX) * kSlots];
  for (int k = 0; k < (cell[0] & kCountMask) + (cell[0] >> kSpotShift); ++k) out.push_back(cell[1 + k]);
  return out;
}

}  // namespace eng::gl
