/*
 * Derives view and projection matrices from the camera's settings and its object's pose, and
 * converts points both ways between world, viewport (0 to 1 across the camera's rectangle) and
 * pixels. Pixel conversions go through the viewport ones, with the rectangle measured on the
 * target texture or, without one, the screen. Matrices are computed on each call, so a changed
 * field or pose shows at once. Enabled cameras sit in one shared list, in the order they were
 * enabled.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/data/ProjectSettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {
std::vector<Camera*>& enabledCameras() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

void Camera::fields(FieldVisitor& v) {
  v("fieldOfView", fieldOfView);
  v("nearClipPlane", nearClipPlane);
  v("farClipPlane", farClipPlane);
  v("orthographic", orthographic);
  v("orthographicSize", orthographicSize);
  v("depth", depth);
  v("clearFlags", clearFlags);
  v("backgroundColor", backgroundColor);
  v("cullingMask", cullingMask);
  v("cullingLayers", cullingLayers);
  v("rect", rect);
  v("targetTexture", targetTexture);
}

void Camera::onLoaded() {
  // Without names the mask stays as it is. Otherwise the names replace it: layers 0 and 3 give 1 +
  // 8 = 9, and unknown names add no bit.
  if (cullingLayers.empty()) return;
  cullingMask = 0;
  for (const std::string& name : cullingLayers) {
    const int layer = project().layer(name);
    if (layer < 0)
      log::warnf("Camera on \"{}\": unknown layer \"{}\" in cullingLayers", object().name, name);
    else
      cullingMask |= LayerMask(1) << layer;
  }
}

void Camera::onEnabled() {
  auto& list = enabledCameras();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::onDisabled() { std::erase(enabledCameras(), this); }
// Also erased here so that the list cannot keep a dangling pointer; erasing an absent camera does
// nothing.
Camera::~Camera() { std::erase(enabledCameras(), this); }

const std::vector<Camera*>& Camera::allCameras() { return enabledCameras(); }

// With several tagged cameras, the one enabled earliest wins.
Camera* Camera::main() {
  for (Camera* c : enabledCameras())
    if (c->object().compareTag("MainCamera")) return c;
  return nullptr;
}

Vec2 Camera::targetSize() const {
  if (auto rt = targetTexture.get()) return {static_cast<float>(rt->width()), static_cast<float>(rt->height())};
  return {static_cast<float>(screen::width()), static_cast<float>(screen::height())};
}

Vec4 Camera::pixelRect() const {
  const Vec2 size = targetSize();
  // Edges are clamped, not the size, so a rectangle hanging off the target is cut: x -0.25 with
  // width 0.5 leaves 0 to 0.25, or 200 of 800 pixels.
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
  return {x0 * size.x, y0 * size.y, std::max(x1 - x0, 0.0f) * size.x, std::max(y1 - y0, 0.0f) * size.y};
}

float Camera::aspect() const {
  const Vec4 r = pixelRect();
  return r.w > 0 ? r.z / r.w : 1.0f;
}

Mat4 Camera::viewMatrix() const {
  // Scale is left out, so a scaled object does not distort the view.
  const Mat4 pose = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
  const float a = aspect();
  const float n = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near, as the projection divides by their difference.
  const float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, n, f);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, n, f);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec4 view = viewMatrix() * Vec4(world, 1);
  const Vec4 clip = projectionMatrix() * view;
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // The z is the distance along the camera's forward axis, negative behind it, which
  // viewportToWorldPoint takes back as its depth.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Vec3 v = worldToViewportPoint(world);
  const Vec4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  const float sx = viewport.x * 2 - 1, sy = viewport.y * 2 - 1;
  Vec3 local;
  if (orthographic) {
    local = {sx * orthographicSize * aspect(), sy * orthographicSize, viewport.z};
  } else {
    // With a 90 degree field of view t is 1, so at aspect 2 viewport (1, 0.5, 10) becomes local
    // (20, 0, 10).
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    local = {sx * t * aspect() * viewport.z, sy * t * viewport.z, viewport.z};
  }
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
  const Vec4 r = pixelRect();
  // An empty rectangle maps to the viewport's centre instead of dividing by zero.
  const float vx = r.z > 0 ? (s.x - r.x) / r.z : 0.5f;
  const float vy = r.w > 0 ? (s.y - r.y) / r.w : 0.5f;
  return viewportToWorldPoint({vx, vy, s.z});
}

Ray Camera::viewportPointToRay(Vec2 v) const {
  const Vec3 start = viewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return {start, transform().forward()};
  // A second point one unit deeper gives the perspective ray its direction.
  const Vec3 far = viewportToWorldPoint({v.x, v.y, nearClipPlane + 1});
  return {start, glm::normalize(far - start)};
}

Ray Camera::screenPointToRay(Vec2 s) const {
  const Vec4 r = pixelRect();
  return viewportPointToRay({r.z > 0 ? (s.x - r.x) / r.z : 0.5f, r.w > 0 ? (s.y - r.y) / r.w : 0.5f});
}

}  // namespace eng
