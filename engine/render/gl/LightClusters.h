#pragma once
// Internal: the per-pixel light list. A camera's view is cut into screen tiles and depth slices
// (clusters); each frame every cluster gets the indices of the lights whose reach meets its box,
// nearest to the eye first, in a small integer texture the surface shader reads. A pixel then loops
// only over the lights of its own cluster, however large the surface it belongs to.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace eng::gl {

struct LocalLight;

class LightClusters {
 public:
  /// Tiles are square, this many pixels a side (the last row and column may be cut).
  static constexpr int kTilePixels = 32;
  /// Depth slices: the first from the near plane to where the lights begin to reach, the others
  /// spaced evenly in the logarithm of the depth from there to the farthest reach of a light.
  static constexpr int kSlices = 16;
  /// Lights one cluster takes at most (the nearest to the eye): with its count, four texels of
  /// four bytes.
  static constexpr int kMaxLightsPerCluster = 15;
  /// Lights one view takes at most: an index is one byte.
  static constexpr int kMaxLights = 255;

  LightClusters() = default;
  LightClusters(const LightClusters&) = delete;
  LightClusters& operator=(const LightClusters&) = delete;
  ~LightClusters();

  /// The shader's constants for the layout (put after the version line).
  static std::string shaderConstants();

  /// Fills the clusters of a `width` x `height` pixel view from `lights` (world space, nearest to
  /// the eye first). `view` is world to camera with +z ahead, `projection` camera to clip space.
  void build(const Mat4& view, const Mat4& projection, float nearPlane, int width, int height,
             const std::vector<LocalLight>& lights);
  /// Uploads the clusters into the texture bound to texture unit `unit` (GL_TEXTURE0 + n).
  void upload(unsigned unit);

  /// Light indices of the cluster at tile (x, y) and `slice`, its point lights first (for tests
  /// and measures).
  std::vector<int> lightsIn(int tileX, int tileY, int slice) const;
  int tilesX() const { return tilesX_; }
  int tilesY() const { return tilesY_; }
  /// The shader's slice of a view depth: clamp(log2(depth) * scale + bias) to whole slices.
  float sliceScale() const { return sliceScale_; }
  float sliceBias() const { return sliceBias_; }
  int sliceOf(float depth) const;
  /// Light indices summed over all clusters (each light counted in every cluster it meets).
  int entries() const { return entries_; }

 private:
  /// Depth where slice `s` begins (s = kSlices: the end of the last).
  float sliceStart(int s) const;
  /// Bytes per cluster, and texels of four bytes per cluster.
  static constexpr int kSlots = 1 + kMaxLightsPerCluster;
  static constexpr int kTexelsPerCluster = kSlots / 4;
  static_assert(kSlots % 4 == 0, "a cluster fills whole texels");
  static_assert(kMaxLightsPerCluster < 16, "each count is four bits");

  int tilesX_ = 0, tilesY_ = 0;
  int width_ = 0, height_ = 0;
  float near_ = 0, split_ = 0, far_ = 0;
  float sliceScale_ = 0, sliceBias_ = 0;
  int entries_ = 0;
  /// Per cluster kSlots bytes: the counts (point lights in the low four bits, spot lights in the
  /// high four), then the indices, point lights first; rows are slice * tilesY + tile y.
  /// Uploaded as four bytes a texel, kTexelsPerCluster texels a cluster.
  std::vector<std::uint8_t> cells_;
  /// Tile corner rays in camera space: the point at depth z is origin + step * z.
  std::vector<Vec3> rayOrigin_, rayStep_;
  /// Planes between tile columns and between tile rows, in camera space, facing right and up.
  std::vector<Vec4> columnPlanes_, rowPlanes_;
  /// Frames of the rasteriser can still be reading a texture when the next list is ready: the
  /// lists take turns in this many textures, so an upload never waits for the drawing before it.
  static constexpr int kTextures = 4;
  struct Target {
    /// The GL texture's name (0: not made yet).
    unsigned name = 0;
    int width = 0, height = 0;
  };
  Target textures_[kTextures];
  int next_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace eng::gl
