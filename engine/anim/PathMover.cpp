/*
 * Spends a distance of speed times frame time along the list of points each frame, then turns the
 * object and reports the end of the path. Stopped and finished are separate states, and either one
 * halts movement.
 */
#include "engine/anim/PathMover.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void PathMover::fields(FieldVisitor& v) {
  v("points", points);
  v("speed", speed);
  v("loop", loop);
  v("faceDirection", faceDirection);
  v("turnSpeed", turnSpeed);
  v("onPathEnd", onPathEnd);
}

void PathMover::stopMoving() { stopped_ = true; }

void PathMover::startMoving() {
  stopped_ = false;
  // A path stopped halfway keeps its target and goes on from there; only a finished one returns to
  // the first point.
  if (finished_) finished_ = false, target_ = 0;
}

void PathMover::face(Vec3 direction, float dt) {
  // Height is dropped so the object stays upright; a purely vertical or zero heading leaves the
  // rotation alone.
  const Vec3 flat = mathx::normalizeSafe(Vec3(direction.x, 0, direction.z));
  if (glm::length(flat) <= 0) return;
  const Quat goal = mathx::lookRotation(flat);
  Transform& t = transform();
  t.setRotation(turnSpeed > 0 ? mathx::rotateTowards(t.rotation(), goal, turnSpeed * dt) : goal);
}

void PathMover::onFrame() {
  if (!moving() || points.empty() || speed <= 0) return;
  const float dt = time().delta();
  float budget = speed * dt;
  Transform& t = transform();
  Vec3 pos = t.position();
  Vec3 heading(0);
  // Walk the budget along as many points as it reaches this frame; gone points are skipped.
  for (std::size_t guard = 0; guard <= points.size() && budget > 0; ++guard) {
    if (target_ >= static_cast<int>(points.size())) target_ = 0;
    SceneObject* p = points[static_cast<std::size_t>(target_)].get();
    if (p) {
      const Vec3 to = p->transform().position() - pos;
      const float d = glm::length(to);
      if (d > budget) {
        heading = to;
        pos += to * (budget / d);
        budget = 0;
        break;
      }
      if (d > 0) heading = to;
      pos += to;
      // With a budget of 1 and a point 0.4 away, 0.6 is left for the next point. The guard ends
      // the frame even if all points coincide or are gone.
      budget -= d;
    }
    if (target_ + 1 < static_cast<int>(points.size())) {
      ++target_;
    } else if (loop) {
      target_ = 0;
    } else {
      finished_ = true;
      break;
    }
  }
  t.setPosition(pos);
  if (faceDirection) face(heading, dt);
  if (finished_) onPathEnd.invoke();
}

}  // namespace eng
