#pragma once
// Where the module's authored files live: <content>/anim (controllers) and <content>/anim/clips.
#include <filesystem>

namespace eng {

/// The content folder's anim/ directory (see eng::contentDir()).
std::filesystem::path animContentDir();

}  // namespace eng
