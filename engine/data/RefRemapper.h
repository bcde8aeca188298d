#pragma once
// Points every reference of a cloned component that targets an object of the cloned tree at the
// copy of that object (the clone hook). Internal.
#include <map>

namespace eng {

class Component;
class SceneObject;

/// `map` takes each object of the source tree to its copy; other targets are kept.
void remapRefs(Component& c, const std::map<const SceneObject*, SceneObject*>& map);

}  // namespace eng
