#pragma once
// The rectangle of a widget, placed in its parent's rectangle by anchors (fractions of the
// parent's size), a pivot (fraction of its own size) and an offset. Units are canvas units; on an
// overlay canvas one unit is one screen pixel divided by the canvas scale.
//
// The layout pass writes the resulting position into the object's transform every frame, so
// code may also move the transform: the move is then taken into anchoredPosition.
#include "engine/core/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace eng {

struct UiCamera;
class Canvas;

class RectTransform : public Component {
 public:
  /// Lower-left anchor, as a fraction of the parent's rectangle.
  Vec2 anchorMin{0.5f, 0.5f};
  /// Upper-right anchor.
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point of this rectangle that the position places, as a fraction of its size.
  Vec2 pivot{0.5f, 0.5f};
  /// Offset of the pivot from the anchors' reference point, in the parent's units.
  Vec2 anchoredPosition{0, 0};
  /// Size minus the distance between the anchors.
  Vec2 sizeDelta{100, 100};

  /// The rectangle in its own space: the pivot is at (0, 0).
  UiRect rect() const;
  Vec2 size() const { return rect().size(); }
  /// Sets sizeDelta so that the rectangle gets this size with the current anchors.
  void setSize(Vec2 size);
  /// The nearest rectangle above this one (nullptr at a root).
  RectTransform* parentRect() const;
  /// The root canvas this rectangle is drawn on (nullptr outside any canvas).
  Canvas* rootCanvas() const;
  /// Where the anchors put the pivot in the parent's space.
  Vec2 layoutPosition() const;
  /// rect() for a parent rectangle that is already known (the layout pass).
  UiRect rectIn(const UiRect& parent) const;
  /// layoutPosition() for a parent rectangle that is already known.
  Vec2 layoutPositionIn(const UiRect& parent) const;

  /// Converts a screen point to this rectangle's own space (pivot at the origin) through
  /// `camera` (nullptr for overlay canvases). False when the point's ray misses the plane.
  bool screenPointToLocal(Vec2 screen, const UiCamera* camera, Vec2& local) const;
  /// True when the screen point falls inside the rectangle.
  bool containsScreenPoint(Vec2 screen, const UiCamera* camera) const;
  /// Corners in world space: lower-left, upper-left, upper-right, lower-right.
  void worldCorners(Vec3 out[4]) const;

  /// Moves the transform to layoutPosition(), first taking any outside move of the transform
  /// into anchoredPosition (the layout pass calls it, parents first).
  void syncTransform();
  /// The same with the parent's rectangle given.
  void syncTransform(const UiRect& parent);

  void fields(FieldVisitor& v) override;

 private:
  void adoptOutsideMove();
  void writePosition(Vec2 p);

  Vec3 writtenLocal_{0};
  Vec2 writtenAnchored_{0};
  bool synced_ = false;
};

}  // namespace eng
