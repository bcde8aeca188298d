#pragma once
// Moves its object along designer-set points at a constant speed while it is enabled (a
// cutscene zombie or camera rig), turning it to face where it goes. At the last point it either
// starts over at the first or stops and runs onPathEnd once. stopMoving() stops it for good.
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/EventList.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {

class PathMover : public Behaviour {
 public:
  /// Waypoints in visiting order (world positions of these objects, read as it goes).
  std::vector<Ref<SceneObject>> points;
  /// Metres per second.
  float speed = 2;
  /// After the last point, head for the first again.
  bool loop = false;
  /// Turn the object (about the world up axis) towards the point it heads for.
  bool faceDirection = true;
  /// Degrees per second of that turn; 0 turns at once.
  float turnSpeed = 360;
  /// Runs once when a non-looping path is finished.
  EventList onPathEnd;

  void fields(FieldVisitor& v) override;
  /// Moves by speed x frame delta along the remaining points (every frame while enabled).
  void onFrame() override;

  /// Stops moving (the object stays where it is) until startMoving().
  void stopMoving();
  /// Resumes after stopMoving(), or starts a finished path over from its first point.
  void startMoving();
  bool moving() const { return !stopped_ && !finished_; }
  /// True once a non-looping path reached its last point.
  bool reachedEnd() const { return finished_; }
  /// Index of the point being headed for.
  int targetIndex() const { return target_; }

 private:
  void face(Vec3 direction, float dt);

  int target_ = 0;
  bool stopped_ = false;
  bool finished_ = false;
};

}  // namespace eng
