/*
 * Places the animation folder directly under the project's content directory.
 */
#include "engine/anim/AnimContent.h"

#include "engine/data/ProjectSettings.h"

namespace eng {

std::filesystem::path animContentDir() { return contentDir() / "anim"; }

}  // namespace eng
