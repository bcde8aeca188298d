#pragma once
// Builds the objects of one scene or template file, staged inactive: objects and components
// first, then references (once every object of the file exists). Until keep() is called the
// destructor removes everything it built, so a failed load adds nothing. Internal.
#include <string>
#include <vector>

#include "engine/data/JsonNode.h"
#include "engine/scene/Ref.h"

namespace eng {

class Component;
class Scene;
class SceneObject;
class Transform;
struct TypeInfo;

/// Where and why a file failed; formatted as "file:line: object "P": component "C": field "F": why".
struct LoadError {
  int line = 0;
  std::string object;
  std::string component;
  std::string field;
  std::string message;
  /// A finished message from another file (a template), passed through unchanged.
  bool raw = false;
};

class SceneBuilder {
 public:
  /// `templateFile`: references are relative to the file's root object.
  SceneBuilder(Scene& scene, std::string fileName, bool templateFile);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  /// Builds {"objects": [...]}. Throws LoadError.
  void buildScene(const JsonNode& root);
  /// Builds a template file's one root object. Throws LoadError.
  SceneObject& buildTemplate(const JsonNode& root);
  /// Fills every reference and event-list target. Throws LoadError.
  void resolveRefs();
  /// Calls onLoaded on every component built, in hierarchy order.
  void callLoaded();
  /// Looks up the assets of every component built whose kind loads with the scene (sounds).
  void loadAssets();
  /// Roots in file order that the file wants active.
  std::vector<SceneObject*> activeRoots() const;
  /// Whether the file wants root i active.
  bool rootActive(std::size_t i) const { return i < roots_.size() && roots_[i].active; }
  /// Keeps what was built (otherwise the destructor removes it).
  void keep() { kept_ = true; }

  std::string format(const LoadError& e) const;

 private:
  enum class Mode { Plain, Instance, Override };
  struct Root {
    Ref<SceneObject> object;
    bool active = true;
  };
  struct Pending {
    Component* component;
    const JsonNode* node;
    std::string objectPath;
    std::string type;
  };

  SceneObject& buildObject(const JsonNode& n, Transform* parent, const std::string& parentPath);
  /// A staged copy of a template; `templateActive` is the template's own active flag.
  SceneObject& instantiate(const JsonNode& nameNode, Transform* parent, const std::string& path, bool& templateActive);
  /// Applies an object's members; returns the active flag the file asks for, else `active`.
  bool fillObject(const JsonNode& n, SceneObject& o, const std::string& path, Mode mode, bool active);
  void buildComponent(const JsonNode& n, SceneObject& o, const std::string& path, Mode mode,
                      std::vector<std::pair<const TypeInfo*, int>>& seen);
  void applyOverrides(const JsonNode& n, SceneObject& instance, const std::string& path);
  SceneObject* resolvePath(std::string_view path) const;
  /// Every component built, in hierarchy order.
  std::vector<Component*> built() const;

  Scene& scene_;
  std::string file_;
  bool templateFile_;
  bool kept_ = false;
  std::vector<Root> roots_;
  std::vector<Pending> pending_;
};

/// Names of the template files being built, outermost first (to report cycles).
std::vector<std::string>& templateBuildStack();
/// The error of the last template load through Scene::templateLoader ("" when the file is absent).
std::string& lastTemplateError();

}  // namespace eng
