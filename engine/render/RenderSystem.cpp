/*
 * Builds one frame from the engine's current scene and keeps it in an off-screen image that can be
 * shown or read back. render() remakes the GPU objects if the context changed, sorts the cameras,
 * computes one set of lighting with its shadow map, then draws each camera with it. The cameras
 * draw into the scene buffer; resolving fills the frame buffer, which the overlay, present() and
 * the pixel readers use. GL state is shared by all passes, so it is reset at the start and again
 * after the overlay.
 */
#include "engine/render/RenderSystem.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DebugLineQueue.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/render/gl/FrameTargets.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/LineBatch.h"
#include "engine/render/gl/ParticleBatch.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SkyPass.h"
#include "engine/render/gl/StageClock.h"
#include "engine/render/gl/SurfacePass.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace {
constexpr int kShadowMapSize = 2048;
constexpr int kShadowMapSizePhone = 1024;
// A spot light is full strength within this share of its half-angle, fading to its edge.
constexpr float kSpotInnerShare = 0.8f;
// Fog that ends no further than this past its start (metres) keeps its divisor finite.
constexpr float kMinFogSpan = 0.01f;

Vec3 rgb(const Color& c, float k = 1) { return Vec3(c.r, c.g, c.b) * k; }
}  // namespace

// A value outside the real stages, such as Count, gives "?" instead of reading past the table.
const char* renderStageName(RenderStage stage) {
  static constexpr const char* kNames[kRenderStages] = {"prepare", "shadow", "surfaces", "sky",
                                                        "blended", "particles", "resolve", "overlay"};
  const int i = static_cast<int>(stage);
  return i >= 0 && i < kRenderStages ? kNames[i] : "?";
}

// Everything that lives in one GL context; remade when the context changes.
struct GpuState {
  // Context number these objects were made under; render() compares it with the live one to know
  // when they are stale.
  std::uint64_t generation = 0;
  bool ok = false;
  gl::FrameTargets frame;
  gl::ShadowMap shadow;
  gl::SurfacePass surfaces;
  gl::SkyPass sky;
  gl::ParticleBatch particles;
  gl::LineBatch lines;

  // Stops at the first pass that fails. The generation is stored before that, so a failed set
  // still counts as current and is not rebuilt every frame.
  bool init() {
    generation = gl::generation();
    ok = surfaces.init() && sky.init() && particles.init() && lines.init();
    return ok;
  }
};

struct RenderSystem::Impl {
  std::unique_ptr<GpuState> gpu;
  std::function<void(int, int)> overlay;
  RenderStats stats;
  gl::StageClock clock;
  // Refilled each frame; kept here so its memory is reused.
  std::vector<Camera*> cameras;
  /// The frame's point and spot lights (the memory stays from frame to frame).
  std::vector<gl::LocalLight> frameLocals;
  // Starts at -1 so that the first frame passes the quality setting on to the window.
  int appliedVSync = -1;
  // True once a whole frame has been drawn with the current GPU objects; readback and present()
  // depend on it.
  bool rendered = false;

  static void resetState();
  gl::Lighting light(Scene& scene, const Camera* main);
  void drawCamera(Scene& scene, Camera& cam, const gl::Lighting& light, const Camera* linesCamera);
};

// Passes and the overlay may leave GL state behind, so everything the renderer assumes is set
// outright here rather than restored from saved values.
void RenderSystem::Impl::resetState() {
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // meshes are wound clockwise as seen in this left-handed world
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// Gathers ambient, fog, local lights and the sun, and draws the shadow map when the sun needs one.
// `main` supplies the shadow area and caster mask; when it is null there are no shadows. It binds
// other framebuffer targets on the way, so the caller sets the scene buffer and viewport
// afterwards.
gl::Lighting RenderSystem::Impl::light(Scene& scene, const Camera* main) {
  gl::Lighting l;
  const RenderSettings& env = RenderSettings::current();
  l.ambientSky = rgb(env.ambientSkyColor, env.ambientIntensity);
  l.ambientGround = rgb(env.ambientGroundColor, env.ambientIntensity);
  if (env.fog && std::isfinite(env.fogStart) && std::isfinite(env.fogEnd)) {
    // The shader gets one over the span: fog from 20 to 120 m gives 1/100 = 0.01. With an end at
    // or before the start, the span becomes 0.01 m and the factor 100, an almost hard edge.
    const float span = std::max(env.fogEnd - env.fogStart, kMinFogSpan);
    l.fog = Vec3(std::max(env.fogStart, 0.0f), 1.0f / span, std::clamp(env.fogMaxOpacity, 0.0f, 1.0f));
    l.fogColor = rgb(env.fogColor, 1);
  }
  frameLocals.clear();
  // The lighting only points at this list, so it must stay unchanged until the frame's cameras are
  // drawn.
  l.locals = &frameLocals;
  for (Light* local : Light::enabled()) {
    if (!local->isLocal() || &local->scene() != &scene || !local->usable() || local->range <= 0) continue;
    gl::LocalLight g;
    g.position = local->transform().position();
    g.range = local->range;
    g.color = rgb(local->color, local->intensity);
    if (local->type == LightType::Spot) {
      // spotAngle is the full cone: 60 degrees gives a half-angle of 30, with full strength inside
      // 24 and a fade out to 30. The clamp keeps the half-angle above zero and below 90.
      const float half = glm::radians(std::clamp(local->spotAngle, 1.0f, 179.0f) * 0.5f);
      g.direction = glm::normalize(local->direction());
      g.cosOuter = std::cos(half);
      g.cosInner = std::cos(half * kSpotInnerShare);
    }
    frameLocals.push_back(g);
  }
  Light* sun = Light::main();
  if (sun && &sun->scene() == &scene) {
    l.direction = glm::normalize(sun->direction());
    l.color = rgb(sun->color, sun->intensity);
    const ShadowQuality q = quality().shadows;
    // Mode 0 is no shadow, 1 hard, 2 soft. HardOnly turns a soft sun into mode 1, and a hard sun
    // stays 1 even under All.
    if (q != ShadowQuality::Disable && sun->shadows != LightShadows::None && main)
      l.shadowMode = (q == ShadowQuality::HardOnly || sun->shadows == LightShadows::Hard) ? 1 : 2;
    if (l.shadowMode) {
      // The map covers a region around a point ahead of the camera, since little behind it is
      // seen. A shadowDistance of 40 gives a radius of 20 and a centre 10 m in front.
      const float radius = std::max(sun->shadowDistance * 0.5f, 1.0f);
      const Vec3 centre = main->transform().position() + main->transform().forward() * (radius * 0.5f);
      const int size = gl::gles() ? kShadowMapSizePhone : kShadowMapSize;
      gpu->shadow.beginDraw(size, l.shadowMode == 2);
      l.lightViewProj = gpu->shadow.fit(l.direction, centre, radius);
      l.shadowTexel = 1.0f / static_cast<float>(size);
      l.shadowBias = sun->shadowBias / (4 * radius);
      l.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
      l.casterMask = main->cullingMask;
      // Both faces cast, so single-sided planes do too; the offset keeps lit faces clean.
      glDisable(GL_CULL_FACE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.5f, 3.0f);
      gpu->surfaces.drawShadowCasters(l, stats);
      glDisable(GL_POLYGON_OFFSET_FILL);
      glEnable(GL_CULL_FACE);
    }
  }
  // Marked without a shadow pass too, so the time since the last mark is not charged to the
  // surfaces.
  clock.mark(RenderStage::Shadow);
  // The shadow map lives on texture unit 1; unit 0 is made active again because later texture
  // binds expect it.
  gpu->shadow.bindForSampling(GL_TEXTURE1);
  glActiveTexture(GL_TEXTURE0);
  return l;
}

// Draws one camera into its own texture, or into the shared scene buffer when it has none. The
// order is clear, opaque surfaces, sky, blended surfaces, particles, lines: the later ones blend
// over or test against what is already there.
void RenderSystem::Impl::drawCamera(Scene& scene, Camera& cam, const gl::Lighting& l, const Camera* linesCamera) {
  GLuint fbo = gpu->frame.sceneBuffer();
  if (auto rt = cam.targetTexture.get()) {
    RenderTexture::Gpu* target = gl::renderTarget(*rt);
    if (!target) return;
    target->drawn = true;
    fbo = target->fbo;
  }
  const Vec4 r = cam.pixelRect();
  const int x = static_cast<int>(std::floor(r.x)), y = static_cast<int>(std::floor(r.y));
  const int w = static_cast<int>(std::lround(r.z)), h = static_cast<int>(std::lround(r.w));
  if (w <= 0 || h <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  // glClear ignores the viewport but obeys the scissor, so this keeps a camera covering part of
  // the screen from wiping the others.
  glEnable(GL_SCISSOR_TEST);
  // glClear also obeys the depth mask, so depth writes must be on before the clears below.
  glDepthMask(GL_TRUE);
  const Mat4 viewProj = cam.viewProjection();
  switch (cam.clearFlags) {
    // Colour needs no clearing for a sky camera, as the sky pass fills the empty pixels later.
    // DepthOnly keeps the colours of cameras drawn before and lays its own on top.
    case CameraClear::Skybox:
    case CameraClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      break;
  }
  gpu->surfaces.draw(cam, viewProj, {x, y, w, h}, l, quality().masterTextureLimit, stats);
  clock.mark(RenderStage::Surfaces);
  // The sky goes behind the opaque surfaces, on the pixels they left empty: drawn first, it would
  // be shaded under all of them.
  if (cam.clearFlags == CameraClear::Skybox) {
    gpu->sky.draw(viewProj, RenderSettings::current());
    clock.mark(RenderStage::Sky);
  }
  // Gets no camera or matrix, so it depends on the draw() call above having been made for this
  // same camera.
  gpu->surfaces.drawBlended(l, quality().masterTextureLimit, stats);
  clock.mark(RenderStage::Blended);
  gpu->particles.draw(scene, cam, viewProj, stats);
  if (&cam == linesCamera && debugdraw::enabled()) gpu->lines.draw(viewProj);
  clock.mark(RenderStage::Particles);
  glDisable(GL_SCISSOR_TEST);
  ++stats.cameras;
}

RenderSystem::RenderSystem(Window* window) : window_(window), impl_(std::make_unique<Impl>()) {
  // Takes over the window's own setting, so the first frame does not replace it with the default
  // of 0.
  if (window_) quality().vSyncCount = window_->vSyncCount();
}

// Defined here because Impl is incomplete in the header and unique_ptr needs the full type to
// delete it.
RenderSystem::~RenderSystem() = default;

// Generation 0 means no GL context exists.
bool RenderSystem::drawing() const { return window_ && window_->isOpen() && gl::generation() != 0; }

void RenderSystem::setOverlay(std::function<void(int, int)> overlay) { impl_->overlay = std::move(overlay); }

const RenderStats& RenderSystem::stats() const { return impl_->stats; }

void RenderSystem::render() {
  Engine* engine = Engine::current();
  if (!drawing() || !engine) return;
  Impl& im = *impl_;
  // GL objects belong to their context, so a new generation means a new set, and the old image no
  // longer counts as rendered.
  if (!im.gpu || im.gpu->generation != gl::generation()) {
    im.gpu = std::make_unique<GpuState>();
    if (!im.gpu->init()) log::error("The renderer's shaders failed; nothing will be drawn");
    im.rendered = false;
  }
  if (!im.gpu->ok) return;
  if (quality().vSyncCount != im.appliedVSync) {
    window_->setVSyncCount(quality().vSyncCount);
    im.appliedVSync = quality().vSyncCount;
  }

  Scene& scene = engine->scene();
  im.stats = {};
  im.clock.start(timeStages, im.stats);
  Impl::resetState();
  const int w = window_->width(), h = window_->height();
  im.gpu->frame.prepare(w, h, quality().antiAliasing);
  im.gpu->surfaces.prepare(scene, batching);

  im.cameras.clear();
  for (Camera* c : Camera::allCameras())
    if (&c->scene() == &scene) im.cameras.push_back(c);
  // Lower depth draws first. The stable sort keeps cameras of equal depth in their listed order,
  // so overlaps do not flicker between frames.
  std::stable_sort(im.cameras.begin(), im.cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  Camera* main = Camera::main();
  if (main && &main->scene() != &scene) main = nullptr;
  // Debug lines go to the main camera, or else to the first sorted camera that draws to the
  // screen.
  const Camera* linesCamera = main;
  if (!linesCamera)
    for (Camera* c : im.cameras)
      if (!c->targetTexture.get()) {
        linesCamera = c;
        break;
      }
  im.clock.mark(RenderStage::Prepare);

  // Computed once and shared by all cameras, so shadows are fitted to this one view even in the
  // others.
  const gl::Lighting l = im.light(scene, main ? main : linesCamera);
  // The shadow pass may have changed the target. The whole image is cleared to black here because
  // the cameras clear only their own rectangles, if at all.
  glBindFramebuffer(GL_FRAMEBUFFER, im.gpu->frame.sceneBuffer());
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* c : im.cameras) im.drawCamera(scene, *c, l, linesCamera);

  // Must follow the last camera and precede the overlay, which is drawn straight into the resolved
  // image.
  im.gpu->frame.resolve();
  im.clock.mark(RenderStage::Resolve);
  glBindFramebuffer(GL_FRAMEBUFFER, im.gpu->frame.frameBuffer());
  glViewport(0, 0, w, h);
  if (im.overlay) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    im.overlay(w, h);
    Impl::resetState();
  }
  im.clock.mark(RenderStage::Overlay);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  im.rendered = true;
}

// Rendering happens even with showFrames off; only the copy to the window and the swap are
// skipped.
void RenderSystem::present() {
  render();
  if (!drawing() || !showFrames || !impl_->rendered) return;
  impl_->gpu->frame.present();
  window_->swap();
}

// Uses unscaled time, so debug lines run out even while the game is paused.
void RenderSystem::endFrame() { debugdraw::expire(time().unscaledNow()); }

bool RenderSystem::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
  if (!drawing() || !impl_->rendered) return false;
  const gl::FrameTargets& f = impl_->gpu->frame;
  width = f.width();
  height = f.height();
  // Widened before multiplying, so the byte count is not computed in int.
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, f.frameBuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

Pixel RenderSystem::pixel(int x, int y) const {
  if (!drawing() || !impl_->rendered) return {};
  const gl::FrameTargets& f = impl_->gpu->frame;
  // Checked before the read because GL leaves pixels outside the framebuffer undefined.
  if (x < 0 || y < 0 || x >= f.width() || y >= f.height()) return {};
  Pixel p;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, f.frameBuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return p;
}

bool RenderSystem::screenshot(const std::string& path) const {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!readPixels(rgba, w, h)) {
    log::errorf("No screenshot {}: nothing is drawn (headless)", path);
    return false;
  }
  // Blending leaves arbitrary alpha in the frame; forcing it to 255 keeps the PNG from looking
  // see-through.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  stbi_flip_vertically_on_write(1);  // the frame's first row is the bottom one
  const int ok = stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
  // The flip flag is global to stb, so it is put back for any other code that writes images.
  stbi_flip_vertically_on_write(0);
  if (!ok) {
    log::errorf("Cannot write screenshot {}", path);
    return false;
  }
  log::infof("Screenshot {} ({}x{})", path, w, h);
  return true;
}

}  // namespace eng
