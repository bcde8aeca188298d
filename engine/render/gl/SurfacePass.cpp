/*
 * Draws the scene's meshes into the shadow map and into camera views, joining equal neighbours
 * into instanced calls. prepare() comes first and flattens renderers and static batches into one
 * list, which drawShadowCasters() and draw() cull and sort into items pointing back into it.
 * draw() also picks the lights and shader variant, sets the camera's uniforms and draws the opaque
 * items. drawBlended() reuses the blended list, variant and uniforms draw() left, so it must
 * follow draw() for the same camera.
 */
#include "engine/render/gl/SurfacePass.h"

#include <algorithm>
#include <string>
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
// Unit 1 holds the shadow map (bound by the renderer); the cluster lists take the next.
constexpr GLenum kClusterUnit = GL_TEXTURE2;
constexpr GLint kClusterUnitIndex = 2;
constexpr GLenum kLightUnit = GL_TEXTURE3;
constexpr GLint kLightUnitIndex = 3;
// The camera's lights as a float texture of kMaxLightsPerCamera columns and three rows: position
// and 1 / range squared, colour and cone scale, direction back along the beam and cone offset.
constexpr int kLightRows = 3;

// Per instance: the model matrix (4 columns) and the normal matrix (3 columns), as floats.
constexpr GLuint kModelAttribute = 3;
// A mat4 attribute takes four locations and a mat3 three, so the matrices fill 3 to 6 and 7 to 9,
// as the vertex shaders' layout numbers demand.
constexpr GLuint kNormalAttribute = 7;
constexpr int kInstanceFloats = 16 + 9;

// Fade surfaces are lit too; other kinds take the shader's unlit path.
bool lit(ShaderKind k) { return k == ShaderKind::Lit || k == ShaderKind::Fade; }

// Indices are 32-bit and GL wants the offset in bytes: firstIndex 6 starts 24 bytes into the
// element buffer.
void drawRange(GLuint vao, SubMesh r, GLsizei instances = 1) {
  glBindVertexArray(vao);
  const auto offset = reinterpret_cast<void*>(static_cast<std::uintptr_t>(r.firstIndex) * sizeof(std::uint32_t));
  const auto count = static_cast<GLsizei>(r.indexCount);
  if (instances == 1)
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
  else
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset, instances);
}

// Changes the vertex array bound at the time, and when switching on also captures the buffer bound
// to GL_ARRAY_BUFFER, so both must be bound before the call.
void instanceAttributes(bool on) {
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  for (GLuint c = 0; c < 7; ++c) {
    const GLuint at = c < 4 ? kModelAttribute + c : kNormalAttribute + (c - 4);
    if (!on) {
      glDisableVertexAttribArray(at);
      continue;
    }
    // For c = 5, the second normal column, the location is 8 and the offset (16 + 3) * 4 = 76
    // bytes within a stride of 100.
    const std::uintptr_t offset = c < 4 ? c * 4 * sizeof(float) : (16 + (c - 4) * 3) * sizeof(float);
    glEnableVertexAttribArray(at);
    glVertexAttribPointer(at, c < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(at, 1);
  }
}
}  // namespace

bool SurfacePass::init() {
  if (!shadow_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment)) return false;
  glGenBuffers(1, &instanceBuffer_);
  glGenTextures(kLightTextures, lightTextures_);
  glActiveTexture(kLightUnit);
  for (GLuint t : lightTextures_) {
    glBindTexture(GL_TEXTURE_2D, t);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete; the shader reads exact texels anyway.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kMaxLightsPerCamera, kLightRows, 0, GL_RGBA, GL_FLOAT, nullptr);
  }
  glActiveTexture(kTextureUnit);
  // Stamped before the surface programs are built, so the destructor frees the buffer and textures
  // even if one of those builds fails.
  instanceGeneration_ = generation();
  for (int v = 0; v < kVariants; ++v) {
    // One source gives both variants: 0 without the local light loops, 1 with them. The defines
    // must come before the source, whose #if tests LOCAL_LIGHTS.
    const std::string fragment = LightClusters::shaderConstants() + "#define MAX_LIGHTS " +
                                 std::to_string(kMaxLightsPerCamera) + "\n#define LOCAL_LIGHTS " + std::to_string(v) +
                                 "\n" + shaders::kSurfaceFragment;
    GlProgram& p = surface_[v];
    if (!p.build(v == 0 ? "surface" : "surface with lamps", shaders::kSurfaceVertex, fragment.c_str())) return false;
    // Values are matched by position, so this order must follow the order of the uniform struct's
    // members.
    uniforms_[v] = {p.uniform("uModel"),        p.uniform("uNormalMatrix"),  p.uniform("uViewProj"),    p.uniform("uLightViewProj"),
        p.uniform("uUvTransform"),  p.uniform("uTexture"),       p.uniform("uShadowMap"),   p.uniform("uColor"),
        p.uniform("uMode"),         p.uniform("uShadowMode"),    p.uniform("uOpaque"),      p.uniform("uPremultiply"),
        p.uniform("uLightDir"),     p.uniform("uLightColor"),    p.uniform("uAmbientSky"),  p.uniform("uAmbientGround"),
        p.uniform("uShadowStrength"), p.uniform("uShadowTexel"), p.uniform("uShadowBias"), p.uniform("uClusters"),
        p.uniform("uViewDepth"),    p.uniform("uClusterMap"),    p.uniform("uClusterTiles"), p.uniform("uInstanced"),
        p.uniform("uEye"),          p.uniform("uFog"),           p.uniform("uFogColor")};
    p.use();
    glUniform1i(uniforms_[v].texture, 0);
    glUniform1i(uniforms_[v].shadowMap, 1);
    // Variant 0 compiles without the cluster and light samplers, so it has no units to assign for
    // them.
    if (v == 0) continue;
    glUniform1i(uniforms_[v].clusters, kClusterUnitIndex);
    glUniform1i(p.uniform("uLights"), kLightUnitIndex);
  }
  s_ = {shadow_.uniform("uModel"), shadow_.uniform("uLightViewProj"), shadow_.uniform("uInstanced")};
  white_ = Texture::flat(Color::white());
  return true;
}

SurfacePass::~SurfacePass() {
  if (!alive(instanceGeneration_)) return;
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (lightTextures_[0]) glDeleteTextures(kLightTextures, lightTextures_);
}

// Stores what the passes need of one mesh. A null r marks a merged batch, whose mesh is used with
// identity matrices, its vertices being taken as world positions. A mesh that yields no vertex
// array is skipped.
void SurfacePass::addPrepared(MeshRenderer* r, const Mesh* mesh, const Material* batchMaterial, bool cast, bool receive,
                              int layer) {
  const GLuint vao = meshArray(*mesh);
  if (!vao) return;
  Prepared p;
  p.renderer = r;
  p.batchMaterial = batchMaterial;
  p.castShadows = cast;
  p.receiveShadows = receive;
  p.mesh = mesh;
  p.vao = vao;
  p.model = r ? r->meshToWorld() : Mat4(1);
  // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
  // becomes (0.5, 1, 1) for normals, and the fragment shader restores unit length.
  p.normal = r ? glm::transpose(glm::inverse(glm::mat3(p.model))) : glm::mat3(1);
  const Bounds b = mesh->bounds().transformed(p.model);
  p.centre = b.center;
  p.extents = b.extents;
  p.radius = glm::length(b.extents);
  // A layer outside 0 to 31 gets no bit, so neither the caster mask nor a camera's culling mask
  // can match it.
  p.layerBit = layer >= 0 && layer < 32 ? LayerMask(1) << layer : 0;
  prepared_.push_back(p);
}

void SurfacePass::rebuildStatic(const Scene& scene) {
  staticRenderers_.clear();
  for (MeshRenderer* r : MeshRenderer::live())
    if (r->isStatic && &r->scene() == &scene) staticRenderers_.push_back(r);
  static_.build(staticRenderers_);
  // The scene and change counter are kept with the batches so that prepare() can tell when they
  // are out of date.
  staticScene_ = &scene;
  staticVersion_ = MeshRenderer::staticChanges();
  staticBuilt_ = true;
}

void SurfacePass::prepare(const Scene& scene, bool batching) {
  // The entries hold plain pointers to renderers, meshes and materials, so the passes must run
  // while those objects still exist.
  prepared_.clear();
  batching_ = batching;
  if (batching && (!staticBuilt_ || staticScene_ != &scene || staticVersion_ != MeshRenderer::staticChanges()))
    rebuildStatic(scene);
  for (MeshRenderer* r : MeshRenderer::live()) {
    // With batching on, static renderers are left out here because they come in below, either
    // unmerged or inside a batch; adding them here too would draw them twice.
    if (&r->scene() != &scene || (batching && r->isStatic)) continue;
    const auto mesh = r->mesh.get();
    if (mesh) addPrepared(r, mesh.get(), nullptr, r->castShadows, r->receiveShadows, r->object().layer());
  }
  if (!batching) return;
  for (MeshRenderer* r : static_.unmerged())
    if (const auto mesh = r->mesh.get()) addPrepared(r, mesh.get(), nullptr, r->castShadows, r->receiveShadows, r->object().layer());
  for (const StaticBatches::Batch& b : static_.batches())
    addPrepared(nullptr, b.mesh.get(), b.material.get(), b.castShadows, b.receiveShadows, b.layer);
}

void SurfacePass::drawShadowCasters(const Lighting& light, RenderStats& stats) {
  shadow_.use();
  glUniformMatrix4fv(s_.lightViewProj, 1, GL_FALSE, glm::value_ptr(light.lightViewProj));
  const Frustum view(light.lightViewProj);
  casters_.clear();
  for (const Prepared& p : prepared_) {
    if (!p.castShadows || !(p.layerBit & light.casterMask) || !view.sees(p.centre, p.radius)) continue;
    // A caster is its mesh's whole index range with no material, so sub-meshes do not split the
    // draw.
    casters_.push_back({nullptr, &p, {0, static_cast<std::uint32_t>(p.mesh->indices.size())}, 0});
  }
  // Sorting by vertex array puts entries with the same mesh side by side, which is what lets
  // runLength() join them.
  std::sort(casters_.begin(), casters_.end(), [](const Item& a, const Item& b) { return a.what->vao < b.what->vao; });
  for (std::size_t i = 0; i < casters_.size();) {
    const std::size_t n = runLength(casters_, i);
    // The -1 makes a single draw skip the normal matrix, which the shadow shader does not have.
    drawRun(&casters_[i], n, s_.instanced, s_.model, -1);
    ++stats.drawCalls;
    i += n;
  }
}

void SurfacePass::draw(const Camera& camera, const Mat4& viewProj, glm::ivec4 viewport, const Lighting& light,
                       int textureLimit, RenderStats& stats) {
  opaque_.clear();
  blended_.clear();
  const Frustum view(viewProj);
  const Vec3 eye = camera.transform().position();
  const Vec3 ahead = camera.transform().forward();
  gatherVisibleLights(light, view, eye);
  for (const Prepared& p : prepared_) {
    if (!(p.layerBit & camera.cullingMask)) continue;
    if (!view.sees(p.centre, p.radius)) {
      ++stats.culled;
      continue;
    }
    // Distance along the camera's forward axis, not straight to the eye; it orders the blended
    // items.
    const float depth = glm::dot(p.centre - eye, ahead);
    auto add = [&](const Material* m, SubMesh range) {
      const Item item{m, &p, range, depth};
      (m->transparent() ? blended_ : opaque_).push_back(item);
    };
    if (!p.renderer) {
      add(p.batchMaterial, p.mesh->subMesh(0));
      continue;
    }
    const int materials = p.renderer->materialCount();
    const int ranges = p.mesh->subMeshCount();
    // The shorter list repeats its last entry: 3 materials on 1 range draw that range three times,
    // while 1 material on 3 ranges covers them all.
    for (int i = 0; i < std::max(materials, ranges); ++i)
      add(p.renderer->sharedMaterial(std::min(i, materials - 1)).get(), p.mesh->subMesh(std::min(i, ranges - 1)));
  }
  // Opaque order keeps state changes few and brings items of equal material, mesh and range
  // together for runLength().
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.material->shader() != b.material->shader()) return a.material->shader() < b.material->shader();
    if (a.material != b.material) return a.material < b.material;
    if (a.what->vao != b.what->vao) return a.what->vao < b.what->vao;
    return a.range.firstIndex < b.range.firstIndex;
  });
  // Blending depends on what is already drawn, so far items go first. The stable sort keeps the
  // gathered order at equal depth, as for the sub-meshes of one renderer.
  std::stable_sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

  variant_ = visibleLights_.empty() ? 0 : 1;
  // The program and u_ must be chosen before bindLights(), which writes uniforms through u_ into
  // the program in use.
  surface_[variant_].use();
  u_ = uniforms_[variant_];
  bindLights(camera, viewport);
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(u_.lightViewProj, 1, GL_FALSE, glm::value_ptr(light.lightViewProj));
  glUniform3fv(u_.lightDir, 1, glm::value_ptr(light.direction));
  glUniform3fv(u_.lightColor, 1, glm::value_ptr(light.color));
  glUniform3fv(u_.ambientSky, 1, glm::value_ptr(light.ambientSky));
  glUniform3fv(u_.ambientGround, 1, glm::value_ptr(light.ambientGround));
  glUniform1f(u_.shadowStrength, light.shadowStrength);
  glUniform1f(u_.shadowBias, light.shadowBias);
  glUniform2f(u_.shadowTexel, light.shadowTexel, light.shadowTexel);
  // A map seen from above would drown in fog: orthographic cameras draw without it.
  const Vec3 fog = camera.orthographic ? Vec3(0) : light.fog;
  glUniform3fv(u_.eye, 1, glm::value_ptr(eye));
  glUniform3fv(u_.fog, 1, glm::value_ptr(fog));
  glUniform3fv(u_.fogColor, 1, glm::value_ptr(light.fogColor));

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  drawList(opaque_, light, textureLimit, stats);
}

void SurfacePass::drawBlended(const Lighting& light, int textureLimit, RenderStats& stats) {
  if (blended_.empty()) return;
  // The camera's uniforms stay with the program of draw().
  surface_[variant_].use();
  glEnable(GL_DEPTH_TEST);
  // Blended surfaces leave no depth, so one cannot hide another drawn after it.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  drawList(blended_, light, textureLimit, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Keeps the lights whose range sphere meets the view, nearest first; beyond kMaxLightsPerCamera
// the farthest are dropped.
void SurfacePass::gatherVisibleLights(const Lighting& light, const Frustum& view, Vec3 eye) {
  visibleLights_.clear();
  if (light.locals)
    for (const LocalLight& l : *light.locals)
      if (view.sees(l.position, l.range)) visibleLights_.push_back(l);
  auto nearer = [eye](const LocalLight& a, const LocalLight& b) {
    // Squared distances give the same order without a square root.
    return glm::dot(a.position - eye, a.position - eye) < glm::dot(b.position - eye, b.position - eye);
  };
  if (visibleLights_.size() > static_cast<std::size_t>(kMaxLightsPerCamera)) {
    std::partial_sort(visibleLights_.begin(), visibleLights_.begin() + kMaxLightsPerCamera, visibleLights_.end(), nearer);
    visibleLights_.resize(kMaxLightsPerCamera);
  } else {
    std::sort(visibleLights_.begin(), visibleLights_.end(), nearer);
  }
}

void SurfacePass::bindLights(const Camera& camera, glm::ivec4 viewport) {
  const int n = static_cast<int>(visibleLights_.size());
  if (n == 0) return;
  const Mat4 view = camera.viewMatrix();
  // The cluster lists name lights by index, and that index is also the column in the light
  // texture, so visibleLights_ must not be reordered between here and the upload below.
  clusters_.build(view, camera.projectionMatrix(), camera.nearClipPlane, viewport.z, viewport.w, visibleLights_);
  clusters_.upload(kClusterUnit);
  glActiveTexture(kTextureUnit);
  // A pixel's depth in the camera is one row of the view matrix applied to its world position.
  glUniform4f(u_.viewDepth, view[0][2], view[1][2], view[2][2], view[3][2]);
  glUniform4f(u_.clusterMap, static_cast<float>(viewport.x), static_cast<float>(viewport.y), clusters_.sliceScale(),
              clusters_.sliceBias());
  glUniform2i(u_.clusterTiles, clusters_.tilesX(), clusters_.tilesY());

  Vec4 rows[kLightRows][kMaxLightsPerCamera];
  for (int i = 0; i < n; ++i) {
    const LocalLight& l = visibleLights_[static_cast<std::size_t>(i)];
    // The cone term's clamp(cos * scale + offset) runs from 0 at the outer edge to 1 at the inner.
    const bool spot = l.spot();
    // With cosOuter 0.5 and cosInner 0.75 the scale is 4 and the offset -2: a cosine of 0.5 gives
    // 0, 0.625 gives 0.5 and 0.75 gives 1. A point light's scale 0 and offset 1 give 1 at any
    // angle.
    const float scale = spot ? 1.0f / (l.cosInner - l.cosOuter) : 0.0f;
    // The inverse square lets the shader fade by squared distance: range 10 stores 0.01, so 5 away
    // the fade is 1 - 25 * 0.01 = 0.75 before it is squared.
    rows[0][i] = Vec4(l.position, 1.0f / (l.range * l.range));
    rows[1][i] = Vec4(l.color, scale);
    rows[2][i] = Vec4(-l.direction, spot ? -l.cosOuter * scale : 1.0f);
  }
  glActiveTexture(kLightUnit);
  glBindTexture(GL_TEXTURE_2D, lightTextures_[nextLightTexture_]);
  // Taking the textures in turn makes it less likely that an upload waits for draws still reading
  // the one filled before.
  nextLightTexture_ = (nextLightTexture_ + 1) % kLightTextures;
  // Rows go up one at a time because each is kMaxLightsPerCamera wide in memory while just the
  // first n texels are sent.
  for (int a = 0; a < kLightRows; ++a)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, a, n, 1, GL_RGBA, GL_FLOAT, rows[a]);
  glActiveTexture(kTextureUnit);
}

// Additive colour arrives already multiplied by alpha, since drawList() sets uPremultiply for that
// kind, so it is added whole and the target's alpha is untouched.
void SurfacePass::setBlend(ShaderKind kind) {
  if (kind == ShaderKind::Additive)
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Counts the items from first on that can share a draw call; first must be a valid index. The
// result is at least 1, and exactly 1 with batching off. Material, range and shadow reception are
// set per call, not per instance, so a difference in one of them ends the run.
std::size_t SurfacePass::runLength(const std::vector<Item>& items, std::size_t first) const {
  const Item& a = items[first];
  std::size_t n = 1;
  for (; batching_ && first + n < items.size(); ++n) {
    const Item& b = items[first + n];
    if (b.material != a.material || b.what->vao != a.what->vao || b.range.firstIndex != a.range.firstIndex ||
        b.range.indexCount != a.range.indexCount || b.what->receiveShadows != a.what->receiveShadows)
      break;
  }
  return n;
}

void SurfacePass::drawRun(const Item* first, std::size_t count, GLint instancedUniform, GLint modelUniform,
                          GLint normalUniform) {
  // A lone item takes its matrices from uniforms, which saves filling the instance buffer and
  // changing the vertex array.
  if (count == 1) {
    glUniform1i(instancedUniform, 0);
    glUniformMatrix4fv(modelUniform, 1, GL_FALSE, glm::value_ptr(first->what->model));
    if (normalUniform >= 0) glUniformMatrix3fv(normalUniform, 1, GL_FALSE, glm::value_ptr(first->what->normal));
    drawRange(first->what->vao, first->range);
    return;
  }
  // Each instance takes 25 floats, the model matrix at 0 and the normal matrix from 16, the layout
  // instanceAttributes() describes.
  instanceData_.resize(count * kInstanceFloats);
  for (std::size_t i = 0; i < count; ++i) {
    float* out = &instanceData_[i * kInstanceFloats];
    std::copy_n(glm::value_ptr(first[i].what->model), 16, out);
    std::copy_n(glm::value_ptr(first[i].what->normal), 9, out + 16);
  }
  glUniform1i(instancedUniform, 1);
  glBindVertexArray(first->what->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
               GL_STREAM_DRAW);
  instanceAttributes(true);
  drawRange(first->what->vao, first->range, static_cast<GLsizei>(count));
  // The mesh's array stays usable for single draws.
  instanceAttributes(false);
}

void SurfacePass::drawList(const std::vector<Item>& items, const Lighting& light, int textureLimit, RenderStats& stats) {
  // These starting values match no item, so the first one sets the material uniforms and the
  // shadow mode.
  const Material* current = nullptr;
  int shadowMode = -1;
  glActiveTexture(kTextureUnit);
  for (std::size_t i = 0; i < items.size();) {
    const Item& it = items[i];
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
    // Shadow reception belongs to the renderer rather than the material, so it is tracked apart
    // and can change while the material stays.
    const int wantShadow = it.what->receiveShadows ? light.shadowMode : 0;
    if (wantShadow != shadowMode) {
      shadowMode = wantShadow;
      glUniform1i(u_.shadowMode, shadowMode);
    }
    const std::size_t n = runLength(items, i);
    drawRun(&it, n, u_.instanced, u_.model, u_.normal);
    ++stats.drawCalls;
    // A run counts as one draw call, but the triangles of each instance are added.
    for (std::size_t k = 0; k < n; ++k) stats.triangles += static_cast<int>(items[i + k].range.indexCount / 3);
    i += n;
  }
}

}  // namespace eng::gl
