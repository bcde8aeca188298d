/*
 * Keeps a fixed pool of marks, one for each child that has both an image and a rectangle, and
 * lights them for hits. Report forwards to the current instance; Show picks a mark, stores the
 * attacker's point and places it at once. From then on onFrame ages every lit mark and recomputes
 * its bearing from the stored point, so it slides round the ring as the view turns, until it has
 * faded.
 */
#include "hud/DamageDirectionIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENG_COMPONENT(DamageDirectionIndicator);

namespace {
constexpr float kDegrees = 180.0f / 3.14159265358979f;
// A flat direction shorter than this has no bearing (the attacker stands on the eye).
constexpr float kNoDirection = 1e-4f;

float angleBetween(float a, float b) {
  // Takes the short way round: 350 and 10 differ by 340, which becomes 20.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}
}  // namespace

void DamageDirectionIndicator::fields(eng::FieldVisitor& v) {
  v("fadeDuration", fadeDuration);
  v("ringRadius", ringRadius);
  v("markLength", markLength);
  v("markThickness", markThickness);
  v("mergeAngle", mergeAngle);
  v("maxAlpha", maxAlpha);
}

void DamageDirectionIndicator::onWake() {
  Instance.reset(this);
  marks_.clear();
  for (eng::Transform* child : object().transform().children()) {
    auto* image = child->object().getComponent<eng::Image>();
    auto* rect = child->object().getComponent<eng::RectTransform>();
    if (!image || !rect) continue;
    // Marks start invisible, whatever alpha the scene gave them.
    image->color.a = 0;
    Mark& m = marks_.emplace_back();
    m.image.reset(image);
    m.rect.reset(rect);
  }
  if (marks_.empty()) eng::log::warnOnce("DamageDirectionIndicator: no mark images among its children");
}

float DamageDirectionIndicator::Bearing(eng::Vec3 eye, eng::Vec3 viewForward, eng::Vec3 attacker) {
  // Height is dropped, so looking up or down does not shift the bearing.
  const eng::Vec2 f{viewForward.x, viewForward.z};
  const eng::Vec2 d{attacker.x - eye.x, attacker.z - eye.z};
  if (glm::length(f) < kNoDirection || glm::length(d) < kNoDirection) return 0;
  // Right of the view on the ground plane: forward turned a quarter clockwise seen from above.
  const eng::Vec2 r{f.y, -f.x};
  // With forward (0, 1) the right vector is (1, 0); an attacker offset of (5, 0) gives atan2(5,
  // 0), which is 90 degrees.
  return std::atan2(glm::dot(d, glm::normalize(r)), glm::dot(d, glm::normalize(f))) * kDegrees;
}

void DamageDirectionIndicator::Show(eng::Vec3 attacker) {
  if (marks_.empty()) return;
  const eng::Camera* cam = eng::Camera::main();
  const float bearing = cam ? Bearing(cam->transform().position(), cam->transform().forward(), attacker) : 0;
  Mark* chosen = nullptr;
  for (Mark& m : marks_) {
    // Without a camera there are no bearings to compare, so hits are not merged.
    if (!m.lit || !cam) continue;
    const float other = Bearing(cam->transform().position(), cam->transform().forward(), m.attacker);
    if (angleBetween(bearing, other) < mergeAngle) chosen = &m;
  }
  // Otherwise a dark mark, or failing that the one lit longest ago.
  for (Mark& m : marks_) {
    if (chosen) break;
    if (!m.lit) chosen = &m;
  }
  // Reached only when every mark is lit, so the greatest age is the mark lit longest ago. The pool
  // is not empty here.
  if (!chosen)
    chosen = &*std::max_element(marks_.begin(), marks_.end(), [](const Mark& a, const Mark& b) { return a.age < b.age; });
  // A reused mark takes over the new attacker's point and starts its fade again.
  chosen->attacker = attacker;
  chosen->age = 0;
  chosen->lit = true;
  place(*chosen, bearing);
}

void DamageDirectionIndicator::Report(eng::Vec3 attacker) {
  DamageDirectionIndicator* d = Instance.get();
  if (d && d->isActiveAndEnabled()) d->Show(attacker);
}

void DamageDirectionIndicator::place(Mark& m, float bearingDegrees) const {
  if (!m.rect || !m.image) return;
  const float a = bearingDegrees / kDegrees;
  const float across = std::fabs(std::sin(a));  // 0 above or below the crosshair, 1 beside it
  m.rect->anchoredPosition = eng::Vec2{std::sin(a), std::cos(a)} * ringRadius;
  // Length and thickness swap as the mark goes round: with 110 and 16 it is 110 by 16 straight
  // ahead and 16 by 110 at the side, blending in between.
  m.rect->sizeDelta = eng::Vec2{markLength + (markThickness - markLength) * across,
                                markThickness + (markLength - markThickness) * across};
  // Falls linearly from 1 to 0; the test avoids dividing by a zero duration.
  const float fade = fadeDuration > 0 ? 1.0f - m.age / fadeDuration : 0.0f;
  m.image->color.a = maxAlpha * std::clamp(fade, 0.0f, 1.0f);
}

void DamageDirectionIndicator::onFrame() {
  const eng::Camera* cam = eng::Camera::main();
  for (Mark& m : marks_) {
    if (!m.lit) continue;
    m.age += eng::time().delta();
    if (m.age >= fadeDuration) {
      m.lit = false;
      if (m.image) m.image->color.a = 0;
      continue;
    }
    const float bearing = cam ? Bearing(cam->transform().position(), cam->transform().forward(), m.attacker) : 0;
    place(m, bearing);
  }
}
