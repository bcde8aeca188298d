#pragma once
// Debug lines of a zombie's current path, drawn only while the engine's debug lines are on.
#include "engine/core/Types.h"
#include "engine/data/Fields.h"

namespace eng {
class NavMeshAgent;
}

class DrawGizmos {
 public:
  bool drawPathToCurrentTarget = true;
  eng::Color pathGizmoColor{0, 1, 1, 1};
  bool drawLineToCurrentTarget = true;
  eng::Color lineGizmoColor = eng::Color::green();

  void fields(eng::FieldVisitor& v);
  /// The corner-to-corner path and the line to its end (after a dispatched physics step).
  void drawAgentPath(const eng::NavMeshAgent* agent) const;
};
