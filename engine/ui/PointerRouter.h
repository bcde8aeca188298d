#pragma once
// Turns the frame's touches and mouse into widget events: down, up, click, drag (begin, move,
// end), enter, exit and scroll, each sent to the nearest object at or above the topmost hit that
// takes it. Presses and drags stay with the object that took them until the pointer lifts.
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEvent.h"

namespace eng {

class Input;
class UiTree;

class PointerRouter {
 public:
  /// Finds a 3D object under a screen point when no widget is hit (may be empty).
  std::function<SceneObject*(Vec2 screen)> worldRaycaster;

  /// Routes the pointers of `input` through `tree`; `dragThreshold` in pixels.
  void route(const UiTree& tree, const Input& input, float dragThreshold);
  /// Ends every press, drag and hover; the fingers now down are ignored until they lift.
  void cancelAll(const Input& input);
  /// Number of pointers currently pressed.
  int pressedCount() const;

 private:
  struct Pointer {
    Vec2 position{0}, pressPosition{0};
    Ref<SceneObject> press, drag;
    std::vector<Ref<SceneObject>> hover;
    bool pressed = false, dragging = false, clickable = false;
  };
  struct Hit {
    SceneObject* object = nullptr;
    const UiCamera* camera = nullptr;
  };

  /// The widget under a screen point, else (when `world`) the 3D object under it.
  Hit hitAt(Vec2 screen, bool world = true) const;
  PointerEvent event(int id, const Pointer& p, SceneObject* hit, SceneObject* target) const;
  void press(int id, Vec2 pos);
  void move(int id, Vec2 pos, bool hoverFollows);
  void release(int id, Vec2 pos, bool hoverEnds);
  void scroll(int id, float notches);
  const UiCamera* cameraOf(SceneObject* target) const;
  void setHover(int id, Pointer& p, const Hit& hit);
  void end(int id, Pointer& p);

  const UiTree* tree_ = nullptr;
  /// The mouse is captured for looking around (hidden, relative motion): while it only moves it
  /// points at widgets still, but at no 3D object.
  bool mouseCaptured_ = false;
  /// Some 3D object has a pointer handler this frame: only then is the world ray worth casting.
  bool worldHandlers_ = false;
  float threshold_ = 5;
  std::map<int, Pointer> pointers_;
  std::vector<int> ignored_;
  bool mouseIgnored_ = false;
};

}  // namespace eng
