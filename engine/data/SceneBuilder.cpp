/*
 * Turns the parsed JSON of one scene or template file into inactive objects in a Scene, in two
 * passes. The first creates objects and components and queues each component the file describes;
 * resolveRefs then reads the queued nodes again for references, when every target exists. A placed
 * template is cloned through the scene and then changed by the members of the object that places
 * it. Failures travel as LoadError up to the loader, and the destructor removes the built roots
 * unless keep() came first.
 */
#include "engine/data/SceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/AssetRef.h"
#include "engine/data/FieldReader.h"
#include "engine/data/FieldWalker.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/detail/SceneInternals.h"

namespace eng {

// Shared by all builders on a thread. A template file that places another template runs a second
// builder inside the first, so a cycle shows only in a list that outlives both.
std::vector<std::string>& templateBuildStack() {
  static thread_local std::vector<std::string> stack;
  return stack;
}

// Carries the message past calls such as Scene::templateObject, which return just a pointer.
std::string& lastTemplateError() {
  static thread_local std::string error;
  return error;
}

namespace {

// Keys that buildComponent reads itself, handed to the field reader as reserved in both passes.
const std::vector<std::string_view> kComponentReserved = {"type", "enabled"};

// These paths serve in messages: "Room" and "Door" give "Room/Door", while a root keeps its bare
// name.
std::string childPath(const std::string& parent, std::string_view name) {
  return parent.empty() ? std::string(name) : parent + "/" + std::string(name);
}

/// The object members that are plain values, read through the field reader for uniform messages.
struct ObjectValues {
  // The initial values here do not reach an object, because fillObject copies a member only when
  // its key is in the file.
  std::string tag;
  bool active = true;
  Vec3 position{0};
  Vec3 rotation{0};
  Quat quaternion{1, 0, 0, 0};
  Vec3 scale{1};
  void fields(FieldVisitor& v) {
    v("tag", tag);
    v("active", active);
    v("position", position);
    v("rotation", rotation);
    v("quaternion", quaternion);
    v("scale", scale);
  }
};

// Level geometry lives within this distance of the origin (m) and at most this scale; beyond it
// physics and the navigation bake lose their precision or their memory.
constexpr float kMaxPosition = 100000.0f;
constexpr float kMaxScale = 10000.0f;

// Why a position or scale cannot be placed, or empty.
std::string outOfRange(const Vec3& v, float limit, const char* what) {
  // Written as a negated <= so that NaN, which fails every such comparison, is rejected too. The
  // limit itself is allowed: a position of 100000 passes and 100001 does not.
  for (int k = 0; k < 3; ++k)
    if (!(std::fabs(v[k]) <= limit)) return fmt::format("{} {} is beyond {} in size", what, v[k], limit);
  return {};
}

// Keys that have no place in ObjectValues; buildObject and fillObject take them from the raw
// nodes.
const std::vector<std::string_view> kObjectReserved = {"name", "template", "layer", "components", "children",
                                                       "overrides"};

// Asks the scene first and reads the file directly only when the scene has no template loader of
// its own. The stored error is cleared beforehand, so a message left by an earlier template cannot
// be taken for this one. A null result with an empty error is what instantiate reports as a
// missing file.
SceneObject* findTemplate(Scene& scene, const std::string& name, std::string& error) {
  lastTemplateError().clear();
  SceneObject* t = scene.templateObject(name);
  if (!t && !detail::SceneInternals::templateLoader(scene) && std::filesystem::exists(templatePath(name)))
    t = loadTemplateFile(scene, templatePath(name), &lastTemplateError());
  if (!t) error = lastTemplateError();
  return t;
}

}  // namespace

SceneBuilder::SceneBuilder(Scene& scene, std::string fileName, bool templateFile)
    : scene_(scene), file_(std::move(fileName)), templateFile_(templateFile) {}

// Goes from the last root back to the first and skips those that are already gone. Only roots are
// listed, so their children go with them.
SceneBuilder::~SceneBuilder() {
  if (kept_) return;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
    if (SceneObject* o = it->object.get()) scene_.destroyBuilt(*o);
}

// Parts that are empty are left out, so an error at file level is just file, line and message. A
// raw message already names its own file and line and gets no second prefix.
std::string SceneBuilder::format(const LoadError& e) const {
  if (e.raw) return e.message;
  std::string out = fmt::format("{}:{}: ", file_, e.line);
  if (!e.object.empty()) out += "object \"" + e.object + "\": ";
  if (!e.component.empty()) out += "component \"" + e.component + "\": ";
  if (!e.field.empty()) out += "field \"" + e.field + "\": ";
  return out + e.message;
}

// A file without "objects" is valid and builds nothing, while any other top-level key is an error,
// which catches misspelt keys.
void SceneBuilder::buildScene(const JsonNode& root) {
  if (!root.isObject()) throw LoadError{root.line, "", "", "", "expected {\"objects\": [...]}, got " + root.describe()};
  for (const JsonNode& m : root.items)
    if (m.key != "objects") throw LoadError{m.line, "", "", "", "unknown field \"" + m.key + "\""};
  const JsonNode* objects = root.member("objects");
  if (!objects) return;
  if (!objects->isArray())
    throw LoadError{objects->line, "", "", "objects", "expected an array of objects, got " + objects->describe()};
  for (const JsonNode& n : objects->items) buildObject(n, nullptr, "");
}

SceneObject& SceneBuilder::buildTemplate(const JsonNode& root) { return buildObject(root, nullptr, ""); }

// The null test matters because callLoaded runs component code before loadSceneText takes this
// list, and that code could have removed a root.
std::vector<SceneObject*> SceneBuilder::activeRoots() const {
  std::vector<SceneObject*> out;
  for (const Root& r : roots_)
    if (r.active && r.object) out.push_back(r.object.get());
  return out;
}

// Objects ---------------------------------------------------------------------------------------

SceneObject& SceneBuilder::buildObject(const JsonNode& n, Transform* parent, const std::string& parentPath) {
  // Until a usable name is known, "?" stands for the object in the error path.
  if (!n.isObject()) throw LoadError{n.line, childPath(parentPath, "?"), "", "", "expected an object, got " + n.describe()};
  const JsonNode* nameNode = n.member("name");
  const JsonNode* tmpl = n.member("template");
  if (nameNode && nameNode->kind != JsonNode::Kind::String)
    throw LoadError{nameNode->line, childPath(parentPath, "?"), "", "name", "expected a string, got " + nameNode->describe()};
  if (tmpl && tmpl->kind != JsonNode::Kind::String)
    throw LoadError{tmpl->line, childPath(parentPath, "?"), "", "template", "expected a template name, got " + tmpl->describe()};
  if (!nameNode && !tmpl)
    throw LoadError{n.line, childPath(parentPath, "?"), "", "", "an object needs a \"name\" or a \"template\""};

  // The object's own name wins over the template's, both in messages and as the final name.
  const std::string path = childPath(parentPath, nameNode ? nameNode->s : tmpl->s);
  bool active = true;
  SceneObject& o = tmpl ? instantiate(*tmpl, parent, path, active) : scene_.createInactive(nameNode->s, parent);
  // Tracked at once, so that a failure further on removes it.
  if (!parent) roots_.push_back({Ref<SceneObject>(&o), true});
  // Used for roots only. A child adds nothing to roots_ and never reads this index.
  const std::size_t rootIndex = roots_.size() - 1;
  if (tmpl) o.name = nameNode ? nameNode->s : tmpl->s;  // not the clone's " (Clone)" name

  // The flag passed in is the fallback when the file has no "active": the template's own flag for
  // an instance, otherwise true. A child takes the result at once, but a root only records it,
  // since waking has to wait until the loader has finished the references.
  active = fillObject(n, o, path, tmpl ? Mode::Instance : Mode::Plain, active);
  if (parent) o.setActive(active);  // the staged parent is inactive, so nothing wakes yet
  else roots_[rootIndex].active = active;
  return o;
}

SceneObject& SceneBuilder::instantiate(const JsonNode& nameNode, Transform* parent, const std::string& path,
                                       bool& templateActive) {
  const std::string& name = nameNode.s;
  auto& stack = templateBuildStack();
  // The stack holds the file stems pushed by loadTemplateFile. If A places B and B places A again,
  // the stack is A, B and the message ends in "cycle A -> B -> A". Without this test the two files
  // would load each other without end.
  if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
    std::string chain;
    for (const std::string& s : stack) chain += s + " -> ";
    throw LoadError{nameNode.line, path, "", "", "template \"" + name + "\": cycle " + chain + name};
  }
  std::string inner;
  SceneObject* t = findTemplate(scene_, name, inner);
  if (!t) {
    // The nested file's message is complete, so it passes through as raw rather than being blamed
    // on the line that placed the template.
    if (!inner.empty()) throw LoadError{0, "", "", "", inner, true};
    throw LoadError{nameNode.line, path, "", "", "template \"" + name + "\": no file " + templatePath(name).string()};
  }
  CloneOptions opts;
  opts.parent = parent;
  opts.inactive = true;
  opts.deferLoaded = true;  // overrides come first; callLoaded() runs them all
  // Has to be read from the template, because the clone is made inactive whatever the template
  // says.
  templateActive = t->activeSelf();
  return scene_.clone(*t, opts);
}

// Reads the plain values in one go, then applies only the keys present, so an instance or override
// target keeps the rest of its state. Components follow, then children, and overrides come last,
// so an override path can also reach a child that this same node has just added.
bool SceneBuilder::fillObject(const JsonNode& n, SceneObject& o, const std::string& path, Mode mode, bool active) {
  ObjectValues values;
  try {
    FieldReader::Options opts;
    opts.reserved = kObjectReserved;
    // ObjectValues is not a component, so it goes in as a bare pointer with a callback that casts
    // it back and visits its fields.
    FieldReader(n, opts).read(&values, [](void* p, FieldVisitor& v) { static_cast<ObjectValues*>(p)->fields(v); });
  } catch (const FieldError& e) {
    throw LoadError{e.line, path, "", e.field, e.message};
  }
  // Members are applied in the order of the node's items: when both "rotation" and "quaternion"
  // are given, the later one decides.
  for (const JsonNode& m : n.items) {
    if (m.key == "tag") o.tag = values.tag;
    else if (m.key == "active") active = values.active;
    else if (m.key == "position") {
      if (const std::string why = outOfRange(values.position, kMaxPosition, "a position"); !why.empty())
        throw LoadError{m.line, path, "", "position", why};
      o.transform().setLocalPosition(values.position);
    }
    else if (m.key == "rotation") o.transform().setLocalRotation(mathx::euler(values.rotation));
    else if (m.key == "quaternion") o.transform().setLocalRotation(values.quaternion);
    else if (m.key == "scale") {
      if (const std::string why = outOfRange(values.scale, kMaxScale, "a scale"); !why.empty())
        throw LoadError{m.line, path, "", "scale", why};
      o.transform().setLocalScale(values.scale);
    }
    else if (m.key == "name" && mode == Mode::Override) {
      // Only overrides set the name here; in the other modes buildObject has already checked and
      // applied it.
      if (m.kind != JsonNode::Kind::String) throw LoadError{m.line, path, "", "name", "expected a string, got " + m.describe()};
      o.name = m.s;
    }
    else if (m.key == "template" && mode == Mode::Override)
      throw LoadError{m.line, path, "", "template", "an override cannot place a template"};
    else if (m.key == "overrides" && mode != Mode::Instance)
      throw LoadError{m.line, path, "", "overrides", "only an object placed from a template has overrides"};
    else if (m.key == "layer") {
      if (m.kind == JsonNode::Kind::String) {
        const int l = project().layer(m.s);
        if (l < 0) throw LoadError{m.line, path, "", "layer", "unknown layer \"" + m.s + "\""};
        o.setLayer(l);
      } else if (m.kind == JsonNode::Kind::Int && m.i >= 0 && m.i < ProjectSettings::kLayerCount) {
        // The range test comes before the cast, so a huge integer cannot be cut down to a valid
        // layer number.
        o.setLayer(static_cast<int>(m.i));
      } else {
        throw LoadError{m.line, path, "", "layer", "expected a layer name or a number from 0 to 31, got " + m.describe()};
      }
    }
  }

  if (const JsonNode* comps = n.member("components")) {
    if (!comps->isArray()) throw LoadError{comps->line, path, "", "components", "expected an array, got " + comps->describe()};
    // Counts the entries of each type within this node alone. An override of the same object
    // starts again from its first component.
    std::vector<std::pair<const TypeInfo*, int>> seen;
    for (const JsonNode& c : comps->items) buildComponent(c, o, path, mode, seen);
  }
  if (const JsonNode* kids = n.member("children")) {
    if (!kids->isArray()) throw LoadError{kids->line, path, "", "children", "expected an array, got " + kids->describe()};
    // Entries under "children" always make new objects, even on a placed template. Children that
    // came with the template are changed through "overrides" instead.
    for (const JsonNode& k : kids->items) buildObject(k, &o.transform(), path);
  }
  if (mode == Mode::Instance)
    if (const JsonNode* ov = n.member("overrides")) applyOverrides(*ov, o, path);
  return active;
}

// Each key is a path below the instance, and its node is applied to the object found there. The
// target's present active flag is the fallback, so an override without "active" leaves it as it
// is.
void SceneBuilder::applyOverrides(const JsonNode& n, SceneObject& instance, const std::string& path) {
  if (!n.isObject())
    throw LoadError{n.line, path, "", "overrides", "expected {\"Child/Path\": {...}}, got " + n.describe()};
  for (const JsonNode& m : n.items) {
    Transform* t = instance.transform().find(m.key);
    if (!t) throw LoadError{m.line, path, "", "overrides", "no object \"" + m.key + "\" in the template"};
    if (!m.isObject()) throw LoadError{m.line, path, "", "overrides", "expected an object, got " + m.describe()};
    SceneObject& target = t->object();
    const bool active = fillObject(m, target, childPath(path, m.key), Mode::Override, target.activeSelf());
    target.setActive(active);
  }
}

// Components ------------------------------------------------------------------------------------

void SceneBuilder::buildComponent(const JsonNode& n, SceneObject& o, const std::string& path, Mode mode,
                                  std::vector<std::pair<const TypeInfo*, int>>& seen) {
  // Finds or creates the component that one entry describes, reads its plain fields and queues it
  // for the reference pass.
  if (!n.isObject()) throw LoadError{n.line, path, "", "components", "expected a component object, got " + n.describe()};
  const JsonNode* typeNode = n.member("type");
  if (!typeNode || typeNode->kind != JsonNode::Kind::String)
    throw LoadError{typeNode ? typeNode->line : n.line, path, "", "", "a component needs a \"type\""};
  const std::string& type = typeNode->s;
  const TypeInfo* info = TypeRegistry::get().find(type);
  if (!info) throw LoadError{typeNode->line, path, "", "", "unknown component type \"" + type + "\""};
  const JsonNode* enabled = n.member("enabled");
  if (enabled && enabled->kind != JsonNode::Kind::Bool)
    throw LoadError{enabled->line, path, type, "enabled", "expected true or false, got " + enabled->describe()};

  // On a placed template, the n-th entry of a type changes the n-th component of that type.
  Component* c = nullptr;
  // Say the instance has two components of a type. The first entry gets index 0 and takes the
  // first; the second gets 1, passes over one match and takes the second. A third gets 2, finds no
  // match and is added as a new component. The type must be exactly equal, so a derived type does
  // not count. In Plain mode every entry makes a new component.
  if (mode != Mode::Plain) {
    auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == info; });
    if (it == seen.end()) it = seen.insert(seen.end(), {info, 0});
    int index = it->second++;
    for (const auto& existing : o.components())
      if (std::type_index(typeid(*existing)) == info->type && index-- == 0) {
        c = existing.get();
        break;
      }
  }
  if (!c) {
    // A type can be registered without a create function. Such an entry works only when it matches
    // a component the template already has.
    if (!info->create) throw LoadError{typeNode->line, path, type, "", "this component type cannot be made from a file"};
    std::unique_ptr<Component> made = info->create();
    if (enabled) made->setEnabled(enabled->b);
    c = &o.attach(std::move(made));  // the object is inactive: no wake yet
  } else if (enabled) {
    c->setEnabled(enabled->b);
  }

  // References are left for resolveRefs, since their targets may stand further down in the file.
  FieldReader::Options opts;
  opts.reserved = kComponentReserved;
  try {
    FieldReader(n, opts).read(*c);
  } catch (const FieldError& e) {
    throw LoadError{e.line, path, type, e.field, e.message};
  }
  // Stores the node's address, not a copy, so the JSON tree must stay alive and in place until
  // resolveRefs has run.
  pending_.push_back({c, &n, path, type});
}

// References ------------------------------------------------------------------------------------

SceneObject* SceneBuilder::resolvePath(std::string_view path) const {
  // In a template file, paths start below the root: "." is the root itself and "Arm/Hand" is
  // looked up beneath it, without the root's name in front.
  if (templateFile_) {
    SceneObject* root = roots_.empty() ? nullptr : roots_.front().object.get();
    if (!root) return nullptr;
    if (path == ".") return root;
    Transform* t = root->transform().find(path);
    return t ? &t->object() : nullptr;
  }
  // For "Room/Door" the slash is at 4, giving "Room" as the root's name and "Door" as the rest.
  // Without a slash, substr takes the whole path as the name.
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  // Roots of this file come before anything else in the scene. Several may share a name: if the
  // first "Room" has no "Door" below it, the search goes on to the next "Room".
  for (const Root& r : roots_) {
    SceneObject* o = r.object.get();
    if (!o || o->name != first) continue;
    if (slash == std::string_view::npos) return o;
    if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->object();
  }
  // Objects kept from an earlier scene (managers kept across loads).
  return scene_.find(path);
}

// Must follow the build of the whole file. Components cloned from a template but not mentioned in
// this file are not in the queue, so their references stay as the clone left them. The saved path
// and type give errors here the same prefix as in the first pass.
void SceneBuilder::resolveRefs() {
  FieldReader::Options opts;
  opts.pass = FieldReader::Pass::Refs;
  opts.reserved = kComponentReserved;
  opts.resolve = [this](std::string_view p) { return resolvePath(p); };
  for (const Pending& p : pending_) {
    try {
      FieldReader(*p.node, opts).read(*p.component);
    } catch (const FieldError& e) {
      throw LoadError{e.line, p.objectPath, p.type, e.field, e.message};
    }
  }
}

// Walks the trees instead of pending_, so that components which came in with a cloned template are
// included. The list is complete before a caller uses it, so components added during the callbacks
// are not visited.
std::vector<Component*> SceneBuilder::built() const {
  std::vector<Component*> all;
  for (const Root& r : roots_)
    if (SceneObject* o = r.object.get())
      o->visitTree(true, [&](const SceneObject& x) {
        for (const auto& c : x.components()) all.push_back(c.get());
        return true;
      });
  return all;
}

// Also makes the calls that instantiate put off through deferLoaded, now that overrides and
// references are in place.
void SceneBuilder::callLoaded() {
  for (Component* c : built()) c->onLoaded();
}

// The walker acts on asset references alone, and loadWithScene decides whether one loads now. The
// using line keeps the other visit overloads from being hidden by this one.
void SceneBuilder::loadAssets() {
  struct Loader final : FieldWalker {
    using FieldWalker::visit;
    void visit(std::string_view, AssetRefBase& v) override { v.loadWithScene(); }
  } loader;
  for (Component* c : built()) c->fields(loader);
}

}  // namespace eng
