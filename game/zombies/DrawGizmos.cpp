/*
 * Turns an agent's path corners into debug lines: one between each pair of neighbouring corners,
 * plus a straight one from the agent to the last corner, each kind with its own toggle and colour.
 */
#include "zombies/DrawGizmos.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/DebugDraw.h"

void DrawGizmos::fields(eng::FieldVisitor& v) {
  v("drawPathToCurrentTarget", drawPathToCurrentTarget);
  v("pathGizmoColor", pathGizmoColor);
  v("drawLineToCurrentTarget", drawLineToCurrentTarget);
  v("lineGizmoColor", lineGizmoColor);
}

void DrawGizmos::drawAgentPath(const eng::NavMeshAgent* agent) const {
  // The corners cost a path query; nobody sees the lines while debug drawing is off.
  if (!agent || !eng::debugdraw::enabled()) return;
  const std::vector<eng::Vec3> corners = agent->pathCorners();
  if (drawPathToCurrentTarget)
    for (std::size_t i = 1; i < corners.size(); ++i) eng::debugdraw::line(corners[i - 1], corners[i], pathGizmoColor);
  // Without a path there is no last corner, so back() must not be reached.
  if (drawLineToCurrentTarget && !corners.empty())
    eng::debugdraw::line(agent->transform().position(), corners.back(), lineGizmoColor);
}
