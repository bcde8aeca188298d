#pragma once
// Connects a Scene to the data module: field copying and reference remapping for clones, and
// templates loaded by name from content/templates/<name>.json.

namespace eng {

class Scene;

/// Sets scene.copyFields, scene.remapRefs and scene.templateLoader. Every Scene made after the
/// engine library is loaded gets these at construction; call it for a Scene that must be sure.
void installDataHooks(Scene& scene);

}  // namespace eng
