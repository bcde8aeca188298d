#pragma once
// Lines for developers (sensor ranges, paths), drawn over the scene only while enabled; when
// disabled a call costs a branch.
#include "engine/core/Types.h"

namespace eng::debugdraw {

/// A line from a to b in world space, shown for `seconds` of real time (0: the next frame only).
void line(Vec3 a, Vec3 b, Color color = Color::white(), float seconds = 0);
/// A line from `from` along `dir` (its length is the line's length).
void ray(Vec3 from, Vec3 dir, Color color = Color::white(), float seconds = 0);
/// The developer flag; off by default.
void setEnabled(bool on);
bool enabled();
/// Forgets every queued line.
void clear();

}  // namespace eng::debugdraw
