#pragma once
// Delivers clip events: the named operation (TypeRegistry) runs on every component of the
// animated object whose type registers it.
#include "engine/anim/Clip.h"

namespace eng {

class SceneObject;

class ClipEventDispatch {
 public:
  /// Calls `event.function` with its argument on `target`'s components; returns how many ran.
  /// An event that reaches nothing logs one warning per object name, clip and function.
  static int send(SceneObject& target, const Clip& clip, const ClipEvent& event);
};

}  // namespace eng
