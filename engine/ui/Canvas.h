#pragma once
// The root of a widget tree. An overlay canvas covers the screen (one unit = one pixel divided
// by its scale; with scaleWithScreen the scale follows the reference resolution); a world-space
// canvas is a rectangle in the 3D world, drawn through the UI camera.
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  Canvas();
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// The screen size the layout was designed for (scaleWithScreen).
  Vec2 referenceResolution{800, 600};
  /// Scale the canvas with the screen relative to referenceResolution.
  bool scaleWithScreen = true;
  /// 0 follows the width, 1 the height, in between a blend (in log space).
  float matchWidthOrHeight = 0;
  /// Instead of the blend, the scale that makes the whole reference rectangle fit on the screen
  /// (the smaller of the two ratios): a layout for a landscape phone stays whole in a portrait
  /// window, with room to spare along the long side.
  bool fitReference = false;
  /// An overlay root canvas that stays inside the screen's safe-area insets (screen::safeInsets):
  /// its rectangle, and so everything anchored to its edges, keeps off notches and round corners.
  bool safeArea = false;
  /// Fixed scale used when scaleWithScreen is off.
  float scaleFactor = 1;
  /// Canvases with a higher order are drawn later (on top) and hit first.
  int sortingOrder = 0;

  /// Screen pixels per canvas unit for a screen of this size.
  float scaleFor(Vec2 screenSize) const;
  /// Screen pixels per canvas unit of an overlay root canvas on this screen: the scale for its
  /// area, so a safe-area canvas fits its whole reference layout inside the safe area.
  float overlayScale(Vec2 screenSize) const { return scaleFor(screenArea(screenSize).size()); }
  /// Size in canvas units: the screen (less the safe-area insets) divided by the scale (overlay)
  /// or its own rectangle.
  Vec2 canvasSize() const;
  /// The screen rectangle an overlay root canvas covers, in pixels (the safe area when safeArea).
  UiRect screenArea(Vec2 screenSize) const;
  bool isOverlay() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
  /// True when no canvas sits above this one.
  bool isRoot() const;

  /// Every live canvas (any scene), in creation order.
  static const std::vector<Canvas*>& all();

  void fields(FieldVisitor& v) override;
  /// Gives the canvas a screen-filling rectangle when its object has none.
  void onWake() override;
};

}  // namespace eng

namespace eng {
template <>
struct EnumNames<Canvas::RenderMode> {
  static std::vector<std::string_view> names() { return {"ScreenSpaceOverlay", "WorldSpace"}; }
};
}  // namespace eng
