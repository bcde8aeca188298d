#pragma once
// Internal: draws mesh renderers. prepare() gathers the frame's renderers once; each camera then
// culls them by layer and view, sorts opaque surfaces by shader and material (fewer state changes)
// and blended ones back to front. Static renderers are drawn as merged meshes (remade when the set
// of static renderers changes), and neighbours in the sorted lists that share a mesh, material and
// lights are drawn instanced in one call. Lists keep their memory from frame to frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/LightClusters.h"
#include "engine/render/gl/LocalLight.h"

namespace eng {
class Camera;
class MeshRenderer;
class Scene;
}  // namespace eng

namespace eng::gl {

struct Frustum;

/// Point and spot lights one camera takes at most (the nearest); each pixel takes those of its
/// cluster (LightClusters).
inline constexpr int kMaxLightsPerCamera = 64;
static_assert(kMaxLightsPerCamera <= LightClusters::kMaxLights, "a cluster names a light in one byte");

/// The sun, ambient light and shadow of one frame, and its point and spot lights.
struct Lighting {
  Vec3 direction{0, -1, 0};
  Vec3 color{0};
  Vec3 ambientSky{0.5f}, ambientGround{0.3f};
  /// 0 none, 1 one tap, 2 filtered.
  int shadowMode = 0;
  float shadowStrength = 0;
  float shadowBias = 0;
  float shadowTexel = 0;
  Mat4 lightViewProj{1};
  /// Layers whose renderers cast shadows.
  LayerMask casterMask = ~0u;
  /// The scene's usable point and spot lights (cameras keep those they see); owned by the
  /// renderer, whose list keeps its memory from frame to frame. Null: none.
  const std::vector<LocalLight>* locals = nullptr;
  /// Distance fog: start in metres, 1 / (end - start), the most fog (0: no fog).
  Vec3 fog{0, 0, 0};
  Vec3 fogColor{0};
};

class SurfacePass {
 public:
  SurfacePass() = default;
  SurfacePass(const SurfacePass&) = delete;
  SurfacePass& operator=(const SurfacePass&) = delete;
  ~SurfacePass();
  bool init();
  /// Gathers the enabled renderers of `scene` (uploading meshes that changed). `batching` false
  /// draws every renderer on its own, one call per surface.
  void prepare(const Scene& scene, bool batching);
  /// Draws shadow casters into the bound shadow map.
  void drawShadowCasters(const Lighting& light, RenderStats& stats);
  /// Draws the opaque surfaces `camera` sees into the bound framebuffer, whose viewport is
  /// `viewport` (x, y, width, height in pixels), and keeps its blended ones for drawBlended().
  void draw(const Camera& camera, const Mat4& viewProj, glm::ivec4 viewport, const Lighting& light, int textureLimit,
            RenderStats& stats);
  /// Draws the blended surfaces of the last draw(), back to front, over what is drawn by then.
  void drawBlended(const Lighting& light, int textureLimit, RenderStats& stats);
  /// The light list of the last camera drawn.
  const LightClusters& clusters() const { return clusters_; }

 private:
  struct Prepared {
    /// Null for a merged static mesh, drawn with `batchMaterial`.
    MeshRenderer* renderer;
    const Material* batchMaterial;
    bool castShadows, receiveShadows;
    const Mesh* mesh;
    GLuint vao;
    Mat4 model;
    glm::mat3 normal;
    /// World bounds: the box, and the sphere around it for view culling.
    Vec3 centre, extents;
    float radius;
    LayerMask layerBit;
  };
  struct Item {
    const Material* material;
    const Prepared* what;
    SubMesh range;
    float depth;
  };
  void addPrepared(MeshRenderer* r, const Mesh* mesh, const Material* batchMaterial, bool cast, bool receive, int layer);
  void rebuildStatic(const Scene& scene);
  void drawList(const std::vector<Item>& items, const Lighting& light, int textureLimit, RenderStats& stats);
  /// Items from `first` on that can share one instanced draw with it (at least 1): the same mesh
  /// range and material.
  std::size_t runLength(const std::vector<Item>& items, std::size_t first) const;
  /// Draws `count` items from `first` of one mesh range: instanced when more than one.
  void drawRun(const Item* first, std::size_t count, GLint instancedUniform, GLint modelUniform, GLint normalUniform);
  /// Keeps the lights `camera` sees, nearest first, up to kMaxLightsPerCamera.
  void gatherVisibleLights(const Lighting& light, const Frustum& view, Vec3 eye);
  /// Sorts the visible lights into the camera's clusters and hands both to the shader.
  void bindLights(const Camera& camera, glm::ivec4 viewport);
  void setBlend(ShaderKind kind);

  std::vector<Prepared> prepared_;
  std::vector<Item> casters_;
  StaticBatches static_;
  std::vector<MeshRenderer*> staticRenderers_;
  const Scene* staticScene_ = nullptr;
  std::uint64_t staticVersion_ = 0;
  bool staticBuilt_ = false;
  std::vector<float> instanceData_;
  GLuint instanceBuffer_ = 0;
  std::uint64_t instanceGeneration_ = 0;
  bool batching_ = true;
  std::vector<LocalLight> visibleLights_;
  LightClusters clusters_;
  /// The camera's lights take turns in these textures, as the clusters do (an upload into one
  /// the rasteriser still reads would wait for it).
  static constexpr int kLightTextures = 4;
  GLuint lightTextures_[kLightTextures]{};
  int nextLightTexture_ = 0;
  std::vector<Item> opaque_, blended_;
  std::shared_ptr<Texture> white_;
  struct Uniforms {
    GLint model, normal, viewProj, lightViewProj, uv, texture, shadowMap, color, mode, shadowMode, opaque,
        premultiply, lightDir, lightColor, ambientSky, ambientGround, shadowStrength, shadowTexel, shadowBias, clusters,
        viewDepth, clusterMap, clusterTiles, instanced, eye, fog, fogColor;
  };
  /// The surface shader without point and spot lights (index 0) and with them (1): a camera
  /// with none in view draws without the per-pixel light lookup, which a software rasteriser
  /// would run for every pixel even behind a test.
  static constexpr int kVariants = 2;
  GlProgram surface_[kVariants];
  Uniforms uniforms_[kVariants]{};
  /// The variant the last camera drew with, and its uniforms.
  int variant_ = 0;
  Uniforms u_{};
  GlProgram shadow_;
  struct {
    GLint model, lightViewProj, instanced;
  } s_{};
};

}  // namespace eng::gl
