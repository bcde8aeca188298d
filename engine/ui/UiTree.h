#pragma once
// One pass over every canvas of a scene: lays the widgets out (layout groups, then rectangles
// into transforms, parents first) and lists the graphics in drawing order with what the canvas
// groups and clipping viewports above them allow. Drawing and pointer hits both read that list.
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Canvas;
class Graphic;
class RectTransform;
class Scene;
class SceneObject;

struct UiItem {
  Graphic* graphic = nullptr;
  RectTransform* rect = nullptr;
  /// The rectangle in its own space, as the layout pass found it.
  UiRect local;
  Canvas* canvas = nullptr;
  /// Opacity from the canvas groups above.
  float alpha = 1;
  /// The canvas groups above let the pointer hit it.
  bool blocksRaycasts = true;
  /// The canvas groups above allow interaction.
  bool interactable = true;
  /// Screen rectangle it is clipped to (when clipped).
  bool clipped = false;
  UiRect clip;
};

class UiTree {
 public:
  /// Lays out the root canvases of `scene` for this screen size and rebuilds the item list.
  void update(Scene& scene, Vec2 screenSize, const UiCamera& camera);
  /// Graphics in drawing order (later ones on top).
  const std::vector<UiItem>& items() const { return items_; }
  /// The topmost item under a screen point that takes the pointer, or nullptr.
  const UiItem* raycast(Vec2 screen) const;
  /// The camera for world-space canvases and 3D objects.
  const UiCamera& camera() const { return camera_; }
  /// The camera `canvas` is seen through (nullptr for overlay canvases).
  const UiCamera* cameraFor(const Canvas* canvas) const;
  /// Where `item` lands on the screen (false when it is behind the camera or has no size).
  bool paintArgs(const UiItem& item, PaintArgs& out) const;
  /// Screen bounds of a rectangle of `canvas` (empty when behind the camera).
  UiRect screenBounds(const RectTransform& r, const Canvas* canvas) const;

 private:
  /// What a widget takes from above: the groups' effect, the nearest rectangle and its size,
  /// and the clip.
  struct Parent {
    GroupEffect effect;
    RectTransform* rect = nullptr;
    UiRect bounds;
    bool clipped = false;
    UiRect clip;
  };
  void visit(SceneObject& o, Canvas& canvas, const Parent& parent);
  bool toScreen(const Canvas* canvas, Vec3 world, Vec2& out) const;

  std::vector<UiItem> items_;
  std::vector<const SceneObject*> clipObjects_;
  std::vector<Canvas*> roots_;  // this update's root canvases (kept for its storage)
  UiCamera camera_;
  Vec2 screen_{0};
};

}  // namespace eng
