#pragma once
// Internal: the OpenGL API (through epoxy) and the identity of the live context. GPU objects
// remember the context they were made in; after the window closes they are remade, not deleted.
#include <epoxy/gl.h>

#include <cstdint>

namespace eng::gl {

/// Generation of the current context, 0 when none is live.
std::uint64_t generation();
/// True when `gen` is the live context (so its objects may be used and deleted).
bool alive(std::uint64_t gen);
/// True when the live context is OpenGL ES.
bool gles();
/// The first lines of every shader: the version line of the live context (plus precisions on ES).
const char* shaderHeader();
/// Called by the window when its context becomes live or goes away.
void contextCreated(bool gles);
void contextDestroyed();

}  // namespace eng::gl
