#pragma once
// Registration of the render module's component types for scene files.
namespace eng {

/// Makes sure the render components ("Camera", "MeshRenderer", "Light", "RenderSettings",
/// "ParticleEffect") are registered; call once at start-up (repeat calls do nothing).
void registerRenderTypes();

}  // namespace eng
