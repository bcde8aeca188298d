#pragma once
// Internal: draws mesh renderers. prepare() gathers the frame's renderers once; each camera then
// culls them by layer and view, sorts opaque surfaces by shader and material (fewer state changes)
// and blended ones back to front. Lists keep their memory from frame to frame.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlProgram.h"

namespace eng {
class Camera;
class MeshRenderer;
class Scene;
}  // namespace eng

namespace eng::gl {

/// The sun, ambient light and shadow of one frame.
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
};

class SurfacePass {
 public:
  bool init();
  /// Gathers the enabled renderers of `scene` (uploading meshes that changed).
  void prepare(const Scene& scene);
  /// Draws shadow casters into the bound shadow map.
  void drawShadowCasters(const Lighting& light, RenderStats& stats);
  /// Draws what `camera` sees into the bound framebuffer.
  void draw(const Camera& camera, const Mat4& viewProj, const Lighting& light, int textureLimit, RenderStats& stats);

 private:
  struct Prepared {
    MeshRenderer* renderer;
    const Mesh* mesh;
    GLuint vao;
    Mat4 model;
    glm::mat3 normal;
    Vec3 centre;
    float radius;
    LayerMask layerBit;
  };
  struct Item {
    const Material* material;
    const Prepared* what;
    SubMesh range;
    float depth;
  };
  void drawList(const std::vector<Item>& items, const Lighting& light, int textureLimit, RenderStats& stats);
  void setBlend(ShaderKind kind);

  std::vector<Prepared> prepared_;
  std::vector<Item> opaque_, blended_;
  std::shared_ptr<Texture> white_;
  GlProgram surface_, shadow_;
  struct {
    GLint model, normal, viewProj, lightViewProj, uv, texture, shadowMap, color, mode, shadowMode, opaque,
        premultiply, lightDir, lightColor, ambientSky, ambientGround, shadowStrength, shadowTexel, shadowBias;
  } u_{};
  struct {
    GLint model, lightViewProj;
  } s_{};
};

}  // namespace eng::gl
