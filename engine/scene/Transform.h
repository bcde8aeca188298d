#pragma once
// Position, rotation and scale of a scene object relative to its parent; children in sibling order.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Ref.h"

namespace eng {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }
  /// The owner's liveness token, so that Ref<Transform> empties with its object.
  const LifeToken& lifeToken() const;

  // Local pose (relative to the parent).
  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRot_; }
  void setLocalRotation(const Quat& q);
  /// Both at once (one change of the subtree, as an animation pose writes a bone).
  void setLocalPositionAndRotation(Vec3 p, const Quat& q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  /// Local Euler angles (z, x, y order), each read in [0, 360).
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 deg);

  // World pose.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 deg);
  /// Product of the scales up the hierarchy (approximate under rotation, as usual).
  Vec3 lossyScale() const;
  void setPositionAndRotation(Vec3 p, const Quat& q);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  /// Turns the object so that forward points along `dir`.
  void setForward(Vec3 dir);

  /// Local-to-world matrix.
  const Mat4& localToWorld() const;
  /// Grows each time the world matrix is worked out anew (after a change to this transform or one
  /// above it): an unchanged number means an unchanged localToWorld().
  std::uint32_t worldVersion() const {
    if (dirty_) localToWorld();
    return worldVersion_;
  }
  /// Counts pose changes of every transform in the process; lets physics skip re-reading
  /// transforms when nothing moved since it last looked.
  static std::uint64_t changeCount() { return changeCount_; }
  /// Counts re-parenting and sibling moves of every transform in the process; lets lists kept
  /// in hierarchy order know when to sort again.
  static std::uint64_t hierarchyChangeCount() { return hierarchyChangeCount_; }
  Mat4 worldToLocal() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const;
  Vec3 inverseTransformDirection(Vec3 world) const;

  /// Rotates so that forward points at `target`.
  void lookAt(Vec3 target, Vec3 worldUp = kUp);
  /// Rotates by Euler angles, in local space (default) or world space.
  void rotate(Vec3 eulerDeg, bool worldSpace = false);
  void rotateAround(Vec3 point, Vec3 axis, float deg);
  void translate(Vec3 delta, bool worldSpace = false);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents; by default keeps the world pose (the local pose is recomputed).
  void setParent(Transform* newParent, bool keepWorldPose = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// Descendant by a "A/B/C" path of names; finds inactive children too. nullptr if absent.
  Transform* find(std::string_view path) const;
  Transform* root();
  int siblingIndex() const;
  void setSiblingIndex(int i);
  void setAsLastSibling();
  bool isChildOf(const Transform& other) const;
  /// "Root/Child/Grandchild".
  std::string path() const;

 private:
  friend class SceneObject;
  friend class Scene;
  void markDirty();
  void detachFromParent();

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPos_{0};
  Quat localRot_{1, 0, 0, 0};
  Vec3 localScale_{1};
  inline static std::uint64_t changeCount_ = 0;
  inline static std::uint64_t hierarchyChangeCount_ = 0;
  mutable Mat4 world_{1};
  mutable bool dirty_ = true;
  mutable std::uint32_t worldVersion_ = 0;
};

}  // namespace eng
