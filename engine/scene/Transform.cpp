/*
 * Keeps each node's pose relative to its parent and derives world values on demand. Setters store
 * local values and mark the subtree dirty; localToWorld later rebuilds the cached matrix, parents
 * first. World setters convert through the parent and end in the local setters, so dirtying
 * happens in one place. Rotation and scale are gathered by walking up the ancestors instead of
 * being read from the matrix. Changing the parent also updates the scene's root list and the
 * object's activity.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/detail/SceneInternals.h"

namespace eng {

void Transform::markDirty() {
  ++changeCount_;
  // Stopping here is sound because everything below a dirty node is dirty too: localToWorld cleans
  // a parent before its child, and setParent marks the moved node. Descendants' change counts
  // therefore don't rise again until their matrix has been rebuilt.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
  localPos_ = p;
  markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
  localRot_ = glm::normalize(q);
  markDirty();
}

void Transform::setLocalPositionAndRotation(Vec3 p, const Quat& q) {
  localPos_ = p;
  localRot_ = glm::normalize(q);
  markDirty();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

Vec3 Transform::localEulerAngles() const { return mathx::eulerOf(localRot_); }
void Transform::setLocalEulerAngles(Vec3 deg) { setLocalRotation(mathx::euler(deg)); }

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    // Applied to a point from right to left: scale, then rotation, then translation, and finally
    // the parent's matrix.
    Mat4 local = glm::translate(Mat4(1), localPos_) * glm::mat4_cast(localRot_) * glm::scale(Mat4(1), localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
    ++worldVersion_;
  }
  return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
  if (!parent_) return localPos_;
  return Vec3(localToWorld()[3]);
}

void Transform::setPosition(Vec3 p) {
  if (!parent_) {
    setLocalPosition(p);
    return;
  }
  setLocalPosition(parent_->inverseTransformPoint(p));
}

Quat Transform::rotation() const {
  Quat q = localRot_;
  // Each ancestor multiplies from the left, so a parent yaw of 90 and a local yaw of 30 give 120.
  // Scale never enters.
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRot_ * q;
  return q;
}

void Transform::setRotation(const Quat& q) {
  if (!parent_) {
    setLocalRotation(q);
    return;
  }
  // Removes the parent's share: a wanted world yaw of 120 under a parent at 90 is stored as 30.
  setLocalRotation(glm::inverse(parent_->rotation()) * q);
}

Vec3 Transform::eulerAngles() const { return mathx::eulerOf(rotation()); }
void Transform::setEulerAngles(Vec3 deg) { setRotation(mathx::euler(deg)); }

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // A per-axis product that ignores rotation between levels: 2 above 3 gives 6.
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

void Transform::setPositionAndRotation(Vec3 p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

void Transform::setForward(Vec3 dir) {
  // A vector this short has no usable direction, so the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  setRotation(mathx::lookRotation(dir, kUp));
}

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }

Vec3 Transform::transformDirection(Vec3 local) const { return rotation() * local; }

Vec3 Transform::inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  if (glm::length(d) < 1e-6f) return;
  setRotation(mathx::lookRotation(d, worldUp));
}

void Transform::rotate(Vec3 eulerDeg, bool worldSpace) {
  const Quat r = mathx::euler(eulerDeg);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace)
    setRotation(r * rotation());
  else
    setLocalRotation(localRot_ * r);
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float deg) {
  const Quat r = mathx::angleAxis(deg, axis);
  // Swings the offset from the pivot: at x = 3 with the pivot at x = 1, half a turn about y leads
  // to x = -1. The next line turns the object by the same amount.
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void Transform::translate(Vec3 delta, bool worldSpace) {
  // A local delta is rotated but not scaled, so its length in world units is kept.
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

Transform* Transform::child(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(i)];
}

Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  // Takes one name per round and commits to the first match without backtracking: if two children
  // are called A and only the second has a B, "A/B" gives nullptr. An empty path returns this
  // node, and "A/" returns A.
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (!c->owner_->destroyRequested() && c->owner_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& v = parent_->children_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::setSiblingIndex(int i) {
  if (!parent_) return;
  ++hierarchyChangeCount_;
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  // The index counts positions after removal: moving A to 2 in A, B, C leaves B, C and then gives
  // B, C, A.
  i = std::clamp(i, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + i, this);
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

std::string Transform::path() const {
  std::string p = owner_->name;
  for (const Transform* t = parent_; t; t = t->parent_) p = t->owner_->name + "/" + p;
  return p;
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  parent_ = nullptr;
}

const LifeToken& Transform::lifeToken() const { return owner_->lifeToken(); }

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  // isChildOf also accepts the node itself, so parenting to itself is refused here as well.
  if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
  // The world pose must be read before detaching, since it depends on the old ancestors.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  SceneObject& o = *owner_;
  ++hierarchyChangeCount_;
  detachFromParent();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  }
  // Removed first in every case, so an object that becomes a root is listed once, at the place
  // addRoot gives it.
  detail::SceneInternals::removeRoot(o.scene(), o);
  if (!newParent) detail::SceneInternals::addRoot(o.scene(), o);
  if (keepWorldPose) {
    const Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1);
    // Divides out the new parent's scale: world 6 under a parent of 2 is stored as 3. An axis
    // where the parent is 0 keeps the world value to avoid dividing by zero.
    localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    markDirty();
    setRotation(wr);
    setPosition(wp);
  } else {
    markDirty();
  }
  // Comes last because it can run wake, enable and disable callbacks, which should find links,
  // root list and pose already settled.
  o.refreshActive(newParent ? newParent->object().activeInHierarchy() : true);
}

}  // namespace eng
