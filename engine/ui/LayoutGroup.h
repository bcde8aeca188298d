#pragma once
// Base of the components that place their children (grids, vertical and horizontal stacks). The
// layout pass calls arrange() before it places the children. Arranged children are anchored at
// the group's upper-left corner; their pivots are kept.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Alignment.h"

namespace eng {

class RectTransform;

class LayoutGroup : public Component {
 public:
  /// Space kept free inside the edges: x left, y right, z top, w bottom.
  Vec4 padding{0, 0, 0, 0};
  /// Where the block of children sits when it is smaller than the group.
  Alignment childAlignment = Alignment::UpperLeft;
  /// Resize the group to hold all its children.
  bool fitToContent = false;

  /// Places the active children of `self` (the group's own rectangle).
  virtual void arrange(RectTransform& self) = 0;
  void fields(FieldVisitor& v) override;

 protected:
  /// Active children that have a rectangle, in sibling order, in kids_ (the storage is kept from
  /// pass to pass: laying out every frame allocates nothing).
  const std::vector<RectTransform*>& layoutChildren(const RectTransform& self);
  /// Anchors `child` at the upper-left corner and puts its box (size `size`, top-left corner
  /// `topLeft` measured right and down from the group's upper-left corner) there.
  static void place(RectTransform& child, Vec2 topLeft, Vec2 size);

 private:
  std::vector<RectTransform*> kids_;
};

}  // namespace eng
