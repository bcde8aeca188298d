#include "engine/render/gl/SurfacePass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/Frustum.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/Shaders.h"
#include "engine/scene/SceneObject.h"

namespace eng::gl {

namespace {
constexpr GLenum kTextureUnit = GL_TEXTURE0;

bool lit(ShaderKind k) { return k == ShaderKind::Lit || k == ShaderKind::Fade; }

void drawRange(GLuint vao, SubMesh r) {
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(r.firstIndex) * sizeof(std::uint32_t)));
}
}  // namespace

bool SurfacePass::init() {
  if (!surface_.build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment)) return false;
  if (!shadow_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment)) return false;
  const GlProgram& p = surface_;
  u_ = {p.uniform("uModel"),        p.uniform("uNormalMatrix"),  p.uniform("uViewProj"),    p.uniform("uLightViewProj"),
        p.uniform("uUvTransform"),  p.uniform("uTexture"),       p.uniform("uShadowMap"),   p.uniform("uColor"),
        p.uniform("uMode"),         p.uniform("uShadowMode"),    p.uniform("uOpaque"),      p.uniform("uPremultiply"),
        p.uniform("uLightDir"),     p.uniform("uLightColor"),    p.uniform("uAmbientSky"),  p.uniform("uAmbientGround"),
        p.uniform("uShadowStrength"), p.uniform("uShadowTexel"), p.uniform("uShadowBias"), p.uniform("uLocalCount"),
        p.uniform("uLocalPosRange"), p.uniform("uLocalColorCone"), p.uniform("uLocalDirInner")};
  s_ = {shadow_.uniform("uModel"), shadow_.uniform("uLightViewProj")};
  surface_.use();
  glUniform1i(u_.texture, 0);
  glUniform1i(u_.shadowMap, 1);
  white_ = Texture::flat(Color::white());
  return true;
}

void SurfacePass::prepare(const Scene& scene) {
  prepared_.clear();
  for (MeshRenderer* r : MeshRenderer::live()) {
    if (&r->scene() != &scene) continue;
    const auto mesh = r->mesh.get();
    if (!mesh) continue;
    const GLuint vao = meshArray(*mesh);
    if (!vao) continue;
    Prepared p;
    p.renderer = r;
    p.mesh = mesh.get();
    p.vao = vao;
    p.model = r->meshToWorld();
    p.normal = glm::transpose(glm::inverse(glm::mat3(p.model)));
    const Bounds b = mesh->bounds().transformed(p.model);
    p.centre = b.center;
    p.radius = glm::length(b.extents);
    const int layer = r->object().layer();
    p.layerBit = layer >= 0 && layer < 32 ? LayerMask(1) << layer : 0;
    prepared_.push_back(p);
  }
}

void SurfacePass::drawShadowCasters(const Lighting& light, RenderStats& stats) {
  shadow_.use();
  glUniformMatrix4fv(s_.lightViewProj, 1, GL_FALSE, glm::value_ptr(light.lightViewProj));
  const Frustum view(light.lightViewProj);
  for (const Prepared& p : prepared_) {
    if (!p.renderer->castShadows || !(p.layerBit & light.casterMask) || !view.sees(p.centre, p.radius)) continue;
    glUniformMatrix4fv(s_.model, 1, GL_FALSE, glm::value_ptr(p.model));
    drawRange(p.vao, {0, static_cast<std::uint32_t>(p.mesh->indices.size())});
    ++stats.drawCalls;
  }
}

void SurfacePass::draw(const Camera& camera, const Mat4& viewProj, const Lighting& light, int textureLimit,
                       RenderStats& stats) {
  opaque_.clear();
  blended_.clear();
  const Frustum view(viewProj);
  const Vec3 eye = camera.transform().position();
  const Vec3 ahead = camera.transform().forward();
  for (const Prepared& p : prepared_) {
    if (!(p.layerBit & camera.cullingMask)) continue;
    if (!view.sees(p.centre, p.radius)) {
      ++stats.culled;
      continue;
    }
    const int materials = p.renderer->materialCount();
    const int ranges = p.mesh->subMeshCount();
    const float depth = glm::dot(p.centre - eye, ahead);
    for (int i = 0; i < std::max(materials, ranges); ++i) {
      const Material* m = p.renderer->sharedMaterial(std::min(i, materials - 1)).get();
      const Item item{m, &p, p.mesh->subMesh(std::min(i, ranges - 1)), depth};
      (m->transparent() ? blended_ : opaque_).push_back(item);
    }
  }
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.material->shader() != b.material->shader()) return a.material->shader() < b.material->shader();
    if (a.material != b.material) return a.material < b.material;
    return a.what->vao < b.what->vao;
  });
  std::stable_sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

  gatherVisibleLights(light, view, eye);
  surface_.use();
  boundLights_.assign(1, -1);  // matches no light set: the first surface uploads its own
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(u_.lightViewProj, 1, GL_FALSE, glm::value_ptr(light.lightViewProj));
  glUniform3fv(u_.lightDir, 1, glm::value_ptr(light.direction));
  glUniform3fv(u_.lightColor, 1, glm::value_ptr(light.color));
  glUniform3fv(u_.ambientSky, 1, glm::value_ptr(light.ambientSky));
  glUniform3fv(u_.ambientGround, 1, glm::value_ptr(light.ambientGround));
  glUniform1f(u_.shadowStrength, light.shadowStrength);
  glUniform1f(u_.shadowBias, light.shadowBias);
  glUniform2f(u_.shadowTexel, light.shadowTexel, light.shadowTexel);

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  drawList(opaque_, light, textureLimit, stats);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  drawList(blended_, light, textureLimit, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SurfacePass::gatherVisibleLights(const Lighting& light, const Frustum& view, Vec3 eye) {
  visibleLights_.clear();
  if (light.locals)
    for (const LocalLight& l : *light.locals)
      if (view.sees(l.position, l.range)) visibleLights_.push_back(l);
  auto nearer = [eye](const LocalLight& a, const LocalLight& b) {
    return glm::dot(a.position - eye, a.position - eye) < glm::dot(b.position - eye, b.position - eye);
  };
  if (visibleLights_.size() > static_cast<std::size_t>(kMaxLightsPerCamera)) {
    std::partial_sort(visibleLights_.begin(), visibleLights_.begin() + kMaxLightsPerCamera, visibleLights_.end(), nearer);
    visibleLights_.resize(kMaxLightsPerCamera);
  } else {
    std::sort(visibleLights_.begin(), visibleLights_.end(), nearer);
  }
}

void SurfacePass::bindLightsFor(Vec3 centre, float radius) {
  // The nearest visible lights whose reach meets the surface's bounding sphere.
  candidateLights_.clear();
  for (int i = 0; i < static_cast<int>(visibleLights_.size()) && candidateLights_.size() < kMaxLightsPerSurface; ++i) {
    const LocalLight& l = visibleLights_[static_cast<std::size_t>(i)];
    const float reach = l.range + radius;
    if (glm::dot(l.position - centre, l.position - centre) < reach * reach) candidateLights_.push_back(i);
  }
  if (candidateLights_ == boundLights_) return;
  boundLights_ = candidateLights_;
  Vec4 posRange[kMaxLightsPerSurface], colorCone[kMaxLightsPerSurface], dirInner[kMaxLightsPerSurface];
  for (std::size_t k = 0; k < boundLights_.size(); ++k) {
    const LocalLight& l = visibleLights_[static_cast<std::size_t>(boundLights_[k])];
    posRange[k] = Vec4(l.position, 1.0f / (l.range * l.range));
    colorCone[k] = Vec4(l.color, l.cosOuter);
    dirInner[k] = Vec4(l.direction, l.cosInner);
  }
  const auto n = static_cast<GLsizei>(boundLights_.size());
  glUniform1i(u_.localCount, n);
  if (n == 0) return;
  glUniform4fv(u_.localPosRange, n, glm::value_ptr(posRange[0]));
  glUniform4fv(u_.localColorCone, n, glm::value_ptr(colorCone[0]));
  glUniform4fv(u_.localDirInner, n, glm::value_ptr(dirInner[0]));
}

void SurfacePass::setBlend(ShaderKind kind) {
  if (kind == ShaderKind::Additive)
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SurfacePass::drawList(const std::vector<Item>& items, const Lighting& light, int textureLimit, RenderStats& stats) {
  const Material* current = nullptr;
  int shadowMode = -1;
  glActiveTexture(kTextureUnit);
  for (const Item& it : items) {
    const Material& m = *it.material;
    if (&m != current) {
      current = &m;
      const ShaderKind k = m.shader();
      glUniform4f(u_.color, m.color.r, m.color.g, m.color.b, m.color.a);
      glUniform4f(u_.uv, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
      glUniform1i(u_.mode, lit(k) ? 1 : 0);
      glUniform1i(u_.opaque, m.transparent() ? 0 : 1);
      glUniform1i(u_.premultiply, k == ShaderKind::Additive ? 1 : 0);
      if (m.transparent()) setBlend(k);
      glBindTexture(GL_TEXTURE_2D, textureName(m.texture ? *m.texture : *white_, textureLimit));
    }
    const int wantShadow = it.what->renderer->receiveShadows ? light.shadowMode : 0;
    if (wantShadow != shadowMode) {
      shadowMode = wantShadow;
      glUniform1i(u_.shadowMode, shadowMode);
    }
    if (lit(m.shader())) bindLightsFor(it.what->centre, it.what->radius);
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(it.what->model));
    glUniformMatrix3fv(u_.normal, 1, GL_FALSE, glm::value_ptr(it.what->normal));
    drawRange(it.what->vao, it.range);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(it.range.indexCount / 3);
  }
}

}  // namespace eng::gl
