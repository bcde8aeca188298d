#pragma once
// The world of scene objects: creation, search, cloning, destruction, and the per-frame
// dispatch of behaviour moments, timed calls and stepped routines.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace detail {
struct SceneInternals;
}

struct CloneOptions {
  Transform* parent = nullptr;
  std::optional<Vec3> position;   // world position of the clone's root
  std::optional<Quat> rotation;   // world rotation of the clone's root
  /// Make the clone's root inactive (it wakes on first activation).
  bool inactive = false;
  /// Leave the onLoaded calls to the caller (the scene loader applies overrides first).
  bool deferLoaded = false;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// Name of the loaded scene ("" before any load).
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  // Creation and search.
  /// Creates an active empty object (under parent when given); it wakes at once.
  SceneObject& create(std::string name, Transform* parent = nullptr);
  /// Creates an inactive empty object (no wake until activated).
  SceneObject& createInactive(std::string name, Transform* parent = nullptr);
  /// First active object with this name (a "A/B" path walks children), or nullptr.
  SceneObject* find(std::string_view nameOrPath) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  /// First T on an active object, in hierarchy order.
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    T* out = nullptr;
    forEachObject(includeInactive, [&](SceneObject& o) {
      if (auto* c = o.getComponent<T>()) { out = c; return false; }
      return true;
    });
    return out;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    findObjectsOfType(out, includeInactive);
    return out;
  }
  /// The same, written over `out` (a caller that asks every frame keeps its storage).
  template <class T>
  void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    forEachObject(includeInactive, [&](SceneObject& o) {
      for (T* c : o.componentsOfType<T>()) out.push_back(c);
      return true;
    });
  }
  /// Activates freshly loaded inactive roots as one step: all of them count as active in the
  /// scene before the first wake runs (so a wake can find objects further down the file), then
  /// wake and enable run depth first in the given order.
  void activateLoaded(const std::vector<SceneObject*>& roots);
  /// Roots in order.
  const std::vector<SceneObject*>& roots() const { return roots_; }
  /// Visits objects depth first in hierarchy order; f returns false to stop.
  void forEachObject(bool includeInactive, const std::function<bool(SceneObject&)>& f) const;

  // Cloning.
  /// Deep copy of `source` and its descendants with every component's designer fields;
  /// references into the copied tree point at the copy. Name: source name + " (Clone)".
  SceneObject& clone(const SceneObject& source, const CloneOptions& opts = {});
  /// A stored template loaded from content/templates/<name>.json (kept inactive, outside the
  /// scene's search); nullptr when missing.
  SceneObject* templateObject(std::string_view name);
  /// Registers an object as a template under `name` (it is moved out of the scene's search).
  void storeTemplate(std::string name, SceneObject& object);

  // Destruction (deferred to the end of the frame; `delay` counts scaled seconds).
  void destroy(SceneObject& o, double delay = 0);
  void destroy(Component& c, double delay = 0);
  /// Destroys now (used between frames and by scene unloading). Not while the scene dispatches
  /// its moments: that is a broken rule, and a release build destroys at the end of the frame.
  void destroyImmediate(SceneObject& o);
  /// Removes an object a load has just built and never dispatched (a failed load's cleanup).
  void destroyBuilt(SceneObject& o);
  /// True while behaviours' moments, timed calls or routines run.
  bool dispatching() const { return dispatching_ > 0; }
  /// Marks the scene as being built by a load for its lifetime; clearForLoad() is refused then.
  class LoadScope {
   public:
    explicit LoadScope(Scene& s);
    ~LoadScope();
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

   private:
    Scene& scene_;
  };
  /// Keeps the root of `o` across scene loads.
  void keepAcrossLoads(SceneObject& o);
  /// Destroys every object not kept across loads, with their timed calls and routines. Not
  /// during a load or a dispatch (broken rules; a release build then leaves the scene as it is).
  void clearForLoad();
  std::size_t objectCount() const { return objects_.size(); }

  // Timed calls and routines (used through Behaviour).
  TimerId addTimer(Behaviour& owner, std::string name, double delay, double period, bool repeating,
                   std::function<void()> fn);
  void cancelTimers(Behaviour& owner, std::string_view name);
  void cancelTimer(TimerId id);
  void cancelTimers(Behaviour& owner);
  bool hasTimer(const Behaviour& owner, std::string_view name) const;
  bool hasTimer(const Behaviour& owner) const;
  RoutineId startRoutine(Behaviour& owner, Routine r, std::string name);
  void stopRoutine(RoutineId id);
  void stopRoutines(Behaviour& owner, std::string_view name);
  void stopRoutines(Behaviour& owner);
  void stopRoutinesOfObject(SceneObject& o);
  bool routineRunning(RoutineId id) const;
  bool routineRunning(const Behaviour& owner, std::string_view name) const;

 private:
  // The engine's own entry points (objects, components, the frame loop, routines and the data
  // module reach them through engine/scene/detail/SceneInternals.h).
  friend struct detail::SceneInternals;

  // Frame dispatch (the engine's frame loop).
  void runFirstFrames();
  void runPhysicsStepBehaviours();
  void runFrameBehaviours();
  void runAfterFrameBehaviours();
  void runTimers();
  void resumeRoutines(WaitKind kind);
  void runPendingDestroys();

  /// Starts a routine awaited by another one (same owner); the parent resumes when it ends.
  std::shared_ptr<RoutineState> startChildRoutine(RoutineState& parent, Routine r);

  // Called by SceneObject, Transform and Component.
  void scheduleFirstFrame(Behaviour& b);
  /// A behaviour became active and enabled (or stopped being so): it joins or leaves the list the
  /// frame moments walk, so switched-off behaviours (pooled or waiting objects) cost no moment.
  void setBehaviourLive(Behaviour& b, bool live);
  void registerComponent(Component& c);
  void unregisterComponent(Component& c);
  void addRoot(SceneObject& o);
  void removeRoot(SceneObject& o);

  /// Function every new Scene runs to install the data module's hooks (copyFields, remapRefs,
  /// templateLoader); the data module registers it at load time.
  static void setDefaultHooks(void (*install)(Scene&));

  /// Hooks the data module sets: copy designer fields from one component to another of the
  /// same type, then remap references with the given map; load templates not yet stored.
  std::function<void(const Component& from, Component& to)> copyFields;
  std::function<void(Component& c, const std::map<const SceneObject*, SceneObject*>& map)> remapRefs;
  std::function<SceneObject*(Scene&, std::string_view)> templateLoader;

  struct Timer {
    std::uint64_t id;
    Behaviour* owner;
    std::weak_ptr<int> ownerLife;
    std::string name;
    double due;
    double period;
    bool repeating;
    std::function<void()> fn;
    bool dead = false;
  };
  struct PendingDestroy {
    std::weak_ptr<int> life;
    SceneObject* object = nullptr;
    Component* component = nullptr;
    double due;
  };

  SceneObject& makeObject(std::string name, Transform* parent, bool active);
  SceneObject& cloneTree(const SceneObject& src, Transform* parent,
                         std::map<const SceneObject*, SceneObject*>& map,
                         std::vector<std::pair<const Component*, Component*>>& pairs);
  void destroyTree(SceneObject& o);
  std::shared_ptr<RoutineState> launch(Behaviour& owner, Routine r, std::string name, RoutineState* parent);
  void resumeOne(const std::shared_ptr<RoutineState>& st);
  void stopState(RoutineState& st);
  void finishRoutine(const std::shared_ptr<RoutineState>& st);

  std::string name_;
  int dispatching_ = 0;
  int loading_ = 0;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Behaviour*> behaviours_;
  /// The behaviours that are active and enabled, in registration order; a leaver's entry turns
  /// empty (b null) until the list is compacted outside a pass.
  struct LiveEntry {
    std::uint64_t seq;
    Behaviour* b;
    /// Moments (Moment bits) whose default it runs: passed over from then on.
    std::uint8_t skip = 0;
  };
  /// The repeating moments dispatchLive runs, one bit each.
  enum Moment : std::uint8_t { kPhysicsStepMoment = 1, kFrameMoment = 2, kAfterFrameMoment = 4 };
  template <class F>
  void dispatchLive(std::uint8_t moment, F&& f);
  std::vector<LiveEntry> live_;
  bool compactLive_ = false;
  /// Index the running pass is at (npos outside a pass), so a joiner before it does not shift it.
  std::size_t dispatchAt_ = static_cast<std::size_t>(-1);
  std::uint64_t nextSeq_ = 1;
  std::vector<Behaviour*> firstFramePending_;
  std::vector<Timer> timers_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<PendingDestroy> destroys_;
  std::map<std::string, SceneObject*, std::less<>> templates_;
  std::unique_ptr<SceneObject> templateRoot_;
  std::uint64_t nextTimerId_ = 1;
  std::uint64_t nextRoutineId_ = 1;
  bool compactBehaviours_ = false;
};

}  // namespace eng
