/*
 * Owns the objects of a scene and drives what happens to them: creation, search, cloning,
 * per-frame behaviour calls, timers, coroutine routines and destruction. Game callbacks can change
 * the scene while it walks its own lists, so removals mostly just mark an entry (a null pointer, a
 * dead or stopped flag, an empty life token) and a later sweep erases it. Behaviours are called in
 * the order of their registration numbers. A destroy request flags its target at once, but the
 * callbacks and the freeing wait for runPendingDestroys.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/BlockPool.h"
#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"

namespace eng {

namespace {
// Shared by the whole process and read once per scene, in the constructor, so a change leaves
// existing scenes as they are.
void (*gInstallHooks)(Scene&) = nullptr;
}

void Scene::setDefaultHooks(void (*install)(Scene&)) { gInstallHooks = install; }

// A count rather than a flag, so load scopes can nest; clearForLoad refuses to run until the
// outermost one has closed.
Scene::LoadScope::LoadScope(Scene& s) : scene_(s) { ++scene_.loading_; }
Scene::LoadScope::~LoadScope() { --scene_.loading_; }

Scene::Scene() {
  if (gInstallHooks) gInstallHooks(*this);
  // The template store is in neither objects_ nor roots_, so searches, forEachObject and
  // clearForLoad never reach it. Being inactive itself, it keeps the templates below it inactive
  // in the hierarchy.
  templateRoot_ = std::make_unique<SceneObject>(*this, "__templates");
  templateRoot_->activeSelf_ = false;
  templateRoot_->templateStore_ = true;
}

Scene::~Scene() {
  // Tear down without running game callbacks into a half-destroyed world.
  for (auto& st : routines_) {
    st->stopped = true;
    // A coroutine frame may be destroyed only while suspended, so one that is still executing is
    // left alone.
    if (st->handle && !st->running) {
      st->handle.destroy();
      st->handle = {};
    }
  }
  routines_.clear();
  timers_.clear();
  for (auto& o : objects_)
    for (auto& c : o->components_) {
      // Each component that was live hears onDisabled before onDestroyed, and one that never woke
      // hears no onDestroyed.
      if (c->live_) {
        c->live_ = false;
        c->onDisabled();
      }
      if (c->woken_) c->onDestroyed();
      c->life_.reset();
    }
  // Object tokens go only after the last callback, so a Ref to an object still resolves inside all
  // of them.
  for (auto& o : objects_) o->life_.reset();
  ++SceneObject::destroyedCount_;
}

// ---------------------------------------------------------------------------------------------
// Creation and search

SceneObject& Scene::makeObject(std::string name, Transform* parent, bool active) {
  // Each object has its own allocation, so references to it stay valid when objects_ grows.
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  o.activeSelf_ = active;
  if (parent) {
    o.transform_.parent_ = parent;
    parent->children_.push_back(&o.transform_);
    // Written directly, with no callbacks: a new object has no components yet that could hear of
    // it.
    o.activeInHierarchy_ = active && parent->object().activeInHierarchy();
  } else {
    roots_.push_back(&o);
    o.activeInHierarchy_ = active;
  }
  return o;
}

SceneObject& Scene::create(std::string name, Transform* parent) { return makeObject(std::move(name), parent, true); }

SceneObject& Scene::createInactive(std::string name, Transform* parent) {
  return makeObject(std::move(name), parent, false);
}

// f returns true to go on; a false ends the whole walk, including the roots not yet visited.
void Scene::forEachObject(bool includeInactive, const std::function<bool(SceneObject&)>& f) const {
  ScratchList<SceneObject*> roots;  // a copy: f may create or destroy roots
  roots.list().assign(roots_.begin(), roots_.end());
  for (SceneObject* r : roots) {
    bool go = r->visitTree(includeInactive, [&](const SceneObject& o) {
      // An object awaiting destruction is passed over without ending the walk.
      if (o.destroyRequested_) return true;
      return f(const_cast<SceneObject&>(o));
    });
    if (!go) return;
  }
}

// With a slash, the first segment must name an active root and the rest is looked up below it:
// "Level/Door/Handle" searches "Door/Handle" under each root called "Level" until one yields an
// active object. Without a slash, the first active object of that name in walk order wins.
SceneObject* Scene::find(std::string_view nameOrPath) const {
  const auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view first = nameOrPath.substr(0, slash);
    for (SceneObject* r : roots_) {
      if (r->destroyRequested_ || !r->activeInHierarchy_ || r->name != first) continue;
      Transform* t = r->transform_.find(nameOrPath.substr(slash + 1));
      if (t && t->object().activeInHierarchy()) return &t->object();
    }
    return nullptr;
  }
  SceneObject* out = nullptr;
  forEachObject(false, [&](SceneObject& o) {
    if (o.name == nameOrPath) out = &o;
    return out == nullptr;
  });
  return out;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
  SceneObject* out = nullptr;
  forEachObject(false, [&](SceneObject& o) {
    if (o.tag == tag) out = &o;
    return out == nullptr;
  });
  return out;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  forEachObject(false, [&](SceneObject& o) {
    if (o.tag == tag) out.push_back(&o);
    return true;
  });
  return out;
}

// Works in two passes: the first marks every object that becomes active, the second delivers the
// callbacks. A component waking early therefore already sees the rest of the loaded objects as
// active.
void Scene::activateLoaded(const std::vector<SceneObject*>& roots) {
  std::vector<Ref<SceneObject>> order;
  std::function<void(SceneObject&, bool)> mark = [&](SceneObject& o, bool parentActive) {
    const bool now = parentActive && o.activeSelf_ && !o.templateStore_;
    // An inactive object ends the descent, so its children stay inactive whatever their own flags
    // say. One that is already active is left out, along with its subtree.
    if (!now || o.activeInHierarchy_) return;
    o.activeInHierarchy_ = true;
    // Held as a Ref, because an earlier wake may destroy an object that is still waiting here.
    order.emplace_back(&o);
    for (Transform* c : o.transform_.children_) mark(*c->owner_, true);
  };
  for (SceneObject* r : roots) {
    // Null entries and objects that have a parent are ignored; the remaining roots are switched on
    // even if they were stored as off.
    if (!r || r->transform_.parent_) continue;
    r->activeSelf_ = true;
    mark(*r, true);
  }
  // A wake may switch objects further on off or on again; deliverState follows their flags.
  for (const Ref<SceneObject>& ref : order) {
    SceneObject* o = ref.get();
    if (!o || !o->activeInHierarchy_) continue;
    // Indexed, with the size read again each time, because a callback may add components to this
    // object.
    for (std::size_t i = 0; i < o->components_.size(); ++i) o->deliverState(*o->components_[i]);
  }
}

void Scene::addRoot(SceneObject& o) {
  // Adding a root twice has no effect, so a walk over the roots meets each object once.
  if (std::find(roots_.begin(), roots_.end(), &o) == roots_.end()) roots_.push_back(&o);
}

void Scene::removeRoot(SceneObject& o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end()); }

// ---------------------------------------------------------------------------------------------
// Cloning and templates

SceneObject& Scene::cloneTree(const SceneObject& src, Transform* parent, std::map<const SceneObject*, SceneObject*>& map,
                              std::vector<std::pair<const Component*, Component*>>& pairs) {
  SceneObject& dst = makeObject(src.name, parent, src.activeSelf_);
  // Built inactive-staged: the caller activates the root once everything is in place.
  dst.activeInHierarchy_ = false;
  dst.tag = src.tag;
  dst.layer_ = src.layer_;
  dst.transform_.localPos_ = src.transform_.localPos_;
  dst.transform_.localRot_ = src.transform_.localRot_;
  dst.transform_.localScale_ = src.transform_.localScale_;
  // Filled for the whole tree before remapRefs uses it to turn references inside the source into
  // references inside the copy.
  map[&src] = &dst;
  // The copy's lists are made at their size at once, not grown entry by entry.
  dst.components_.reserve(src.components_.size());
  dst.transform_.children_.reserve(src.transform_.children_.size());
  for (auto& c : src.components_) {
    if (c->destroyRequested_) continue;
    const TypeInfo* info = TypeRegistry::get().find(std::type_index(typeid(*c)));
    // Without a registered factory the copy cannot be made; the component is left out of the clone
    // and the rest goes on.
    if (!info || !info->create) {
      log::errorf("clone of \"{}\": component type {} is not registered and was left out", src.name,
                  typeid(*c).name());
      continue;
    }
    std::unique_ptr<Component> copy = info->create();
    copy->object_ = &dst;
    copy->enabled_ = c->enabled_;
    if (copyFields) copyFields(*c, *copy);
    // Pairs keep source and copy together in tree order for the later remapping and onLoaded
    // steps.
    pairs.emplace_back(c.get(), copy.get());
    dst.components_.push_back(std::move(copy));
  }
  dst.forgetTypes();
  for (Transform* child : src.transform_.children_)
    if (!child->owner_->destroyRequested_) cloneTree(*child->owner_, &dst.transform_, map, pairs);
  return dst;
}

// The order matters: build the whole tree, remap references, register behaviours, call onLoaded,
// set the pose, and only then activate. A waking component thus finds its fields, references and
// position final.
SceneObject& Scene::clone(const SceneObject& source, const CloneOptions& opts) {
  std::map<const SceneObject*, SceneObject*> map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  SceneObject& root = cloneTree(source, nullptr, map, pairs);
  root.name = source.name + " (Clone)";
  // A clone of an inactive source stays inactive even when the options do not ask for that.
  const bool wantActive = opts.inactive ? false : source.activeSelf_;
  // Held off until the end, so that neither parenting nor posing can wake the copy early.
  root.activeSelf_ = false;
  if (remapRefs)
    for (auto& [from, to] : pairs) remapRefs(*to, map);
  // Register components in tree order, so dispatch order follows the hierarchy.
  root.visitTree(true, [&](const SceneObject& o) {
    for (auto& c : o.components_) registerComponent(*c);
    return true;
  });
  // With deferLoaded set, the onLoaded calls are left to the caller, and activation below does not
  // wait for them.
  if (!opts.deferLoaded)
    for (auto& [from, to] : pairs) to->onLoaded();
  // Pose: the source's world pose unless told otherwise, under the requested parent.
  if (opts.parent) {
    root.transform_.setParent(opts.parent, false);
  }
  if (!opts.parent) {
    // The clone is a root here, so its local pose is its world pose and the source's world values
    // can be stored directly. Scale stays the source's local one: a source of scale 1 under a
    // parent of scale 2 gives a clone of scale 1.
    root.transform_.localPos_ = source.transform_.position();
    root.transform_.localRot_ = source.transform_.rotation();
    // The two fields were written past the setters, so the transform has to be told of the change.
    root.transform_.markDirty();
  }
  if (opts.position) root.transform_.setPosition(*opts.position);
  if (opts.rotation) root.transform_.setRotation(*opts.rotation);
  if (wantActive) root.setActive(true);
  return root;
}

SceneObject* Scene::templateObject(std::string_view name) {
  auto it = templates_.find(name);
  // Once a template object is destroyed its entry stays with a null pointer, so this may return
  // null without asking the loader.
  if (it != templates_.end()) return it->second;
  if (!templateLoader) return nullptr;
  SceneObject* t = templateLoader(*this, name);
  // A failed load is not stored, so the next request for the name tries the loader again.
  if (t) storeTemplate(std::string(name), *t);
  return t;
}

void Scene::storeTemplate(std::string name, SceneObject& object) {
  // Below the inactive store root the template cannot be active in the hierarchy, whatever its own
  // flag says; that flag is kept for clones to copy.
  object.transform_.setParent(&templateRoot_->transform_, false);
  object.refreshActive(false);
  templates_[std::move(name)] = &object;
}

// ---------------------------------------------------------------------------------------------
// Components and behaviours

void Scene::registerComponent(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  // A slot of -1 means not registered. Other kinds of component need no entry, and a second
  // registration changes nothing.
  if (!b || b->slot_ != static_cast<std::size_t>(-1)) return;
  b->slot_ = behaviours_.size();
  // Numbers only grow and are not reused, which keeps behaviours_ and live_ sorted by them.
  b->seq_ = nextSeq_++;
  behaviours_.push_back(b);
}

// Adds a behaviour to the sorted live_ list or takes it out, including while dispatchLive is
// walking that list.
void Scene::setBehaviourLive(Behaviour& b, bool live) {
  const auto at = std::lower_bound(live_.begin(), live_.end(), b.seq_,
                                   [](const LiveEntry& e, std::uint64_t seq) { return e.seq < seq; });
  // Entries of one seq: at most one holds the behaviour, the others are empty leftovers.
  auto held = at;
  while (held != live_.end() && held->seq == b.seq_ && held->b != &b) ++held;
  const bool in = held != live_.end() && held->seq == b.seq_;
  if (!live) {
    if (in) {
      // Emptied, not erased, so the indexes of a running pass stay right; the start of a later
      // pass removes the entry.
      held->b = nullptr;
      compactLive_ = true;
    }
    return;
  }
  // Already listed, or not registered and so without a valid place in the order.
  if (in || b.slot_ == static_cast<std::size_t>(-1)) return;
  const auto index = static_cast<std::size_t>(at - live_.begin());
  live_.insert(at, LiveEntry{b.seq_, &b});
  // A joiner behind the running pass's position waits for the next pass, as it did in the
  // registration list; one ahead of it runs in this pass.
  if (dispatchAt_ != static_cast<std::size_t>(-1) && index <= dispatchAt_) ++dispatchAt_;
}

void Scene::unregisterComponent(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  if (b->slot_ != static_cast<std::size_t>(-1)) setBehaviourLive(*b, false);
  // The slot is emptied in place, since erasing it would make slot_ wrong for each behaviour
  // behind it. Compaction later closes the gap and renumbers.
  if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) behaviours_[b->slot_] = nullptr;
  b->slot_ = static_cast<std::size_t>(-1);
  compactBehaviours_ = true;
  // The pending list holds raw pointers, so a behaviour about to be freed must leave it here.
  firstFramePending_.erase(std::remove(firstFramePending_.begin(), firstFramePending_.end(), b),
                           firstFramePending_.end());
}

void Scene::scheduleFirstFrame(Behaviour& b) {
  // Lets a behaviour into the queue at most once, and never again after its first frame has run.
  if (b.started_ || b.startPending_) return;
  b.startPending_ = true;
  firstFramePending_.push_back(&b);
}

namespace {
// Counts a dispatch for as long as it runs.
struct Dispatching {
  // Counted, not flagged, so the end of an inner dispatch does not hide the outer one that is
  // still running.
  explicit Dispatching(int& depth) : depth_(depth) { ++depth_; }
  ~Dispatching() { --depth_; }
  Dispatching(const Dispatching&) = delete;
  Dispatching& operator=(const Dispatching&) = delete;
  int& depth_;
};
}  // namespace

void Scene::runFirstFrames() {
  if (firstFramePending_.empty()) return;
  const Dispatching during(dispatching_);
  ScratchList<Behaviour*> batch;  // swapped storage: the pending list and the batch trade buffers
  // Behaviours scheduled by the callbacks below land in the emptied pending list and get their
  // first frame in the next call.
  batch.list().swap(firstFramePending_);
  for (std::size_t i = 0; i < batch.list().size(); ++i) {
    Behaviour* b = batch.list()[i];
    if (!b) continue;
    if (b->live_ && !b->destroyRequested_) {
      b->startPending_ = false;
      // Set before the callback, so a scheduleFirstFrame made inside it does nothing.
      b->started_ = true;
      b->onFirstFrame();
    } else {
      // startPending_ stays true, which prevents a second entry. A behaviour being destroyed also
      // goes back, until unregisterComponent removes it.
      firstFramePending_.push_back(b);  // still waiting to become active and enabled
    }
  }
}

// Calls one moment on the live behaviours in registration order. The position is a member rather
// than a local so that setBehaviourLive can correct it when a call inserts an entry.
template <class F>
void Scene::dispatchLive(std::uint8_t moment, F&& f) {
  if (compactLive_) {
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](const LiveEntry& e) { return !e.b; }), live_.end());
    compactLive_ = false;
  }
  const Dispatching during(dispatching_);
  // Behaviours registered during the pass wait for the next one.
  const std::uint64_t registeredBefore = nextSeq_;
  for (dispatchAt_ = 0; dispatchAt_ < live_.size(); ++dispatchAt_) {
    // Copied, because the call may grow live_ and move its storage.
    const LiveEntry e = live_[dispatchAt_];
    // The sequence test concerns registration, not enabling: a behaviour registered before the
    // pass and enabled during it still runs if its place lies ahead.
    if (!e.b || e.seq >= registeredBefore || (e.skip & moment) || !e.b->isActiveAndEnabled()) continue;
    const bool outer = Behaviour::defaultMomentRan_;  // a pass started from inside a call
    // Cleared before the call and read after it. If the call set it, this entry gets the moment's
    // bit and later passes skip it for that moment; the saved value is then put back for an
    // enclosing call.
    Behaviour::defaultMomentRan_ = false;
    f(*e.b);
    // Joiners ahead of the pass moved it on, so the entry is still the one at dispatchAt_.
    if (Behaviour::defaultMomentRan_) live_[dispatchAt_].skip |= moment;
    Behaviour::defaultMomentRan_ = outer;
  }
  // Tells setBehaviourLive that no pass needs its position corrected.
  dispatchAt_ = static_cast<std::size_t>(-1);
}

void Scene::runPhysicsStepBehaviours() {
  dispatchLive(kPhysicsStepMoment, [](Behaviour& b) { b.onPhysicsStep(); });
}

void Scene::runFrameBehaviours() {
  dispatchLive(kFrameMoment, [](Behaviour& b) { b.onFrame(); });
}

void Scene::runAfterFrameBehaviours() {
  dispatchLive(kAfterFrameMoment, [](Behaviour& b) { b.onAfterFrame(); });
}

// ---------------------------------------------------------------------------------------------
// Timed calls

TimerId Scene::addTimer(Behaviour& owner, std::string name, double delay, double period, bool repeating,
                        std::function<void()> fn) {
  // A negative delay counts as zero: at time 10, a delay of -1 is due at 10. Growing ids keep
  // timers_ sorted by id, which the binary search in runTimers relies on.
  Timer t{nextTimerId_++, &owner, owner.lifeToken(), std::move(name), time().now() + std::max(0.0, delay),
          period, repeating, std::move(fn)};
  timers_.push_back(std::move(t));
  return TimerId{timers_.back().id};
}

void Scene::cancelTimers(Behaviour& owner, std::string_view name) {
  // Only marks, because this may be called from inside a timer's function; runTimers erases at its
  // end.
  for (auto& t : timers_)
    if (t.owner == &owner && t.name == name) t.dead = true;
}

void Scene::cancelTimer(TimerId id) {
  for (auto& t : timers_)
    if (t.id == id.value) t.dead = true;
}

void Scene::cancelTimers(Behaviour& owner) {
  for (auto& t : timers_)
    if (t.owner == &owner) t.dead = true;
}

bool Scene::hasTimer(const Behaviour& owner, std::string_view name) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
    // Cancelled timers remain in the list until the next sweep, so they have to be ruled out here.
    return !t.dead && t.owner == &owner && t.name == name && !t.ownerLife.expired();
  });
}

bool Scene::hasTimer(const Behaviour& owner) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return !t.dead && t.owner == &owner && !t.ownerLife.expired(); });
}

void Scene::runTimers() {
  const Dispatching during(dispatching_);
  // The small allowance keeps a rounding error in the clock from holding a due timer back for
  // another frame.
  const double now = time().now() + kTimeEpsilon;
  ScratchList<std::pair<double, std::uint64_t>> dueList;
  std::vector<std::pair<double, std::uint64_t>>& due = dueList.list();
  // Due timers are noted first and sorted by due time, then id, so ties run in creation order.
  // Timers added by the calls wait for the next run.
  for (auto& t : timers_)
    if (!t.dead && t.due <= now) due.emplace_back(t.due, t.id);
  std::sort(due.begin(), due.end());
  for (auto& [when, id] : due) {
    // Looked up afresh by id, since an earlier call may have moved the vector or cancelled this
    // timer.
    auto it = std::lower_bound(timers_.begin(), timers_.end(), id, [](const Timer& t, std::uint64_t v) { return t.id < v; });
    if (it == timers_.end() || it->id != id || it->dead) continue;
    if (it->ownerLife.expired() || it->owner->destroyRequested()) {
      it->dead = true;
      continue;
    }
    // Taken out of the vector, which may grow inside the call; a one-shot's own is moved (its
    // captures are not copied), a repeating one's copied.
    std::function<void()> fn = it->repeating ? it->fn : std::move(it->fn);
    if (it->repeating) {
      // Advances from the planned time, not from now, so the rhythm does not drift. Due at 1.0
      // with period 0.5 and the clock at 2.2, it fires once here, moves to 1.5 and fires again in
      // the next run: missed calls are caught up one per run.
      it->due += it->period > 0 ? it->period : 0;
      // Without a period it is placed just beyond this run's limit, so it fires again once the
      // clock has moved on, and not while time stands still.
      if (it->period <= 0) it->due = time().now() + kTimeEpsilon * 2;
    } else {
      // Marked before the call, so hasTimer already answers false inside the timer's own function.
      it->dead = true;
    }
    fn();
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead || t.ownerLife.expired(); }),
                timers_.end());
}

// ---------------------------------------------------------------------------------------------
// Stepped routines

std::shared_ptr<RoutineState> Scene::launch(Behaviour& owner, Routine r, std::string name, RoutineState* parent) {
  // From recycled blocks, as the routine's frame is (engine/core/BlockPool.h).
  auto st = std::allocate_shared<RoutineState>(blockpool::Allocator<RoutineState>{});
  st->id = nextRoutineId_++;
  st->handle = r.release();
  st->owner = &owner;
  st->ownerLife = owner.lifeToken();
  // Not reset when the routines end; it just lets stopRoutinesOfObject skip objects that never had
  // one.
  owner.object().hadRoutines_ = true;
  st->name = std::move(name);
  st->handle.promise().state = st.get();
  if (parent) {
    st->parent = std::weak_ptr<RoutineState>();
    // The parent arrives as a raw pointer, so its shared owner is looked up in the list to form
    // the weak link.
    for (auto& p : routines_)
      if (p.get() == parent) st->parent = p;
  }
  // Listed before the first resume, so that stop calls made by the routine's own body can find it.
  routines_.push_back(st);
  // The first stretch, up to the first wait, runs inside the call that starts the routine; a short
  // routine may already be finished on return.
  resumeOne(st);
  return st;
}

RoutineId Scene::startRoutine(Behaviour& owner, Routine r, std::string name) {
  if (!r.valid()) return {};
  // Only the object's state counts here: a disabled behaviour on an active object can start
  // routines.
  if (!owner.object().activeInHierarchy() || owner.destroyRequested()) {
    log::warnf("routine \"{}\" not started: \"{}\" is inactive", name, owner.object().name);
    return {};
  }
  auto st = launch(owner, std::move(r), std::move(name), nullptr);
  return RoutineId{st->id};
}

std::shared_ptr<RoutineState> Scene::startChildRoutine(RoutineState& parent, Routine r) {
  if (!parent.owner) return nullptr;
  // A child takes over its parent's owner and name, so a lookup by name must tell the two apart.
  return launch(*parent.owner, std::move(r), parent.name, &parent);
}

void Scene::resumeOne(const std::shared_ptr<RoutineState>& st) {
  if (st->finished || st->stopped || !st->handle) return;
  // Cleared first, so that a wait found after the resume is one the routine set in this stretch.
  st->wait = WaitKind::None;
  st->running = true;
  st->handle.resume();
  st->running = false;
  // The routine was stopped while it ran. stopState could not free an executing frame, so that is
  // done now that control is back.
  if (st->stopped) {
    if (st->handle) st->handle.destroy();
    st->handle = {};
    return;
  }
  if (st->handle.done()) finishRoutine(st);
}

void Scene::finishRoutine(const std::shared_ptr<RoutineState>& st) {
  st->finished = true;
  if (st->handle) st->handle.destroy();
  st->handle = {};
  if (auto parent = st->parent.lock()) {
    // The parent continues at once, in the same pass, but only if it is waiting for exactly this
    // child. The link is dropped first, leaving it free to wait for another.
    if (parent->wait == WaitKind::Child && parent->child == st) {
      parent->child.reset();
      resumeOne(parent);
    }
  }
}

void Scene::stopState(RoutineState& st) {
  if (st.finished || st.stopped) return;
  // Set before the child is stopped, so a repeated stop returns early.
  st.stopped = true;
  if (st.child) stopState(*st.child);
  // A routine that is executing keeps its frame until resumeOne regains control.
  if (!st.running && st.handle) {
    st.handle.destroy();
    st.handle = {};
  }
}

void Scene::stopRoutine(RoutineId id) {
  for (auto& st : routines_)
    if (st->id == id.value) stopState(*st);
}

void Scene::stopRoutines(Behaviour& owner, std::string_view name) {
  // Children share their parent's name, so those with a living parent are passed over; stopping
  // the parent reaches the child it waits for.
  for (auto& st : routines_)
    if (st->owner == &owner && st->name == name && st->parent.expired()) stopState(*st);
}

void Scene::stopRoutines(Behaviour& owner) {
  for (auto& st : routines_)
    if (st->owner == &owner) stopState(*st);
}

void Scene::stopRoutinesOfObject(SceneObject& o) {
  // Most objects that go (bones, markers, effects) never ran one: no walk over every routine.
  if (!o.hadRoutines_) return;
  // The life check must come before the call through owner, which is a raw pointer and may outlive
  // its target.
  for (auto& st : routines_)
    if (st->owner && !st->stopped && !st->finished && !st->ownerLife.expired() && &st->owner->object() == &o) stopState(*st);
}

bool Scene::routineRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const auto& st) { return st->id == id.value && !st->finished && !st->stopped; });
}

bool Scene::routineRunning(const Behaviour& owner, std::string_view name) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const auto& st) {
    return st->owner == &owner && st->name == name && !st->finished && !st->stopped;
  });
}

// Called with the kind of moment that has come. Timed and condition waits are examined only in the
// Frame pass.
void Scene::resumeRoutines(WaitKind kind) {
  const Dispatching during(dispatching_);
  // Routines started during the pass wait for the next one: they are added behind the count the
  // pass began with, and nothing leaves the list before the sweep at the end.
  const std::size_t count = routines_.size();
  const std::uint64_t frame = time().frame();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& st = *routines_[i];
    if (st.finished || st.stopped) continue;
    // The wait is read first: a routine that is not due costs the read of its own state, not of
    // its owner (a crowd's scans wait most of their passes).
    bool go = false;
    switch (st.wait) {
      case WaitKind::Frame: go = kind == WaitKind::Frame && st.waitFrame < frame; break;
      // Even a wait of 0 seconds begun in frame 10 resumes in frame 11 at the earliest, because
      // the frame test applies besides the due time.
      case WaitKind::Seconds:
        go = kind == WaitKind::Frame && st.waitFrame < frame && time().now() + kTimeEpsilon >= st.due;
        break;
      case WaitKind::SecondsUnscaled:
        go = kind == WaitKind::Frame && st.waitFrame < frame && time().unscaledNow() + kTimeEpsilon >= st.due;
        break;
      case WaitKind::Condition: go = kind == WaitKind::Frame && st.waitFrame < frame; break;
      case WaitKind::EndOfFrame: go = kind == WaitKind::EndOfFrame; break;
      case WaitKind::PhysicsStep: go = kind == WaitKind::PhysicsStep; break;
      case WaitKind::None:
      // A parent waiting for its child is resumed by finishRoutine, not by this pass.
      case WaitKind::Child: break;
    }
    if (!go) continue;
    if (st.ownerLife.expired()) {
      stopState(st);
      continue;
    }
    if (st.owner->destroyRequested()) continue;  // dies with the owner at the end of the frame
    // Tested after the owner checks, so a condition that reads its owner is not evaluated once
    // that owner is gone.
    if (st.wait == WaitKind::Condition && st.pred && !st.pred()) continue;
    const std::shared_ptr<RoutineState> keep = routines_[i];  // what it starts may move the list
    resumeOne(keep);
  }
  // A stopped routine still executing further up the call stack keeps its entry until a later
  // sweep.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const auto& st) { return (st->finished || st->stopped) && !st->running; }),
                  routines_.end());
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Scene::destroy(SceneObject& o, double delay) {
  if (o.destroyRequested_) return;
  // A delayed request marks nothing: until it is due the object acts and is found as usual.
  if (delay > 0) {
    destroys_.push_back({o.life_, &o, nullptr, time().now() + delay});
    return;
  }
  // The subtree is flagged at once, so searches pass over it and its components no longer count as
  // active, while callbacks and freeing wait.
  o.visitTree(true, [](const SceneObject& x) {
    auto& m = const_cast<SceneObject&>(x);
    m.destroyRequested_ = true;
    for (auto& c : m.components_) c->destroyRequested_ = true;
    m.forgetTypes();
    return true;
  });
  // A due time of -1 means the next runPendingDestroys, whatever the clock says.
  destroys_.push_back({o.life_, &o, nullptr, -1});
}

void Scene::destroy(Component& c, double delay) {
  if (c.destroyRequested_) return;
  if (delay > 0) {
    destroys_.push_back({c.life_, nullptr, &c, time().now() + delay});
    return;
  }
  c.destroyRequested_ = true;
  c.object().forgetTypes();
  destroys_.push_back({c.life_, nullptr, &c, -1});
}

void Scene::destroyTree(SceneObject& o) {
  // Children first, so a parent's destroy callback still sees an intact self.
  const auto kids = o.transform_.children_;
  // Walks a copy, because each child takes itself out of the parent's list.
  for (Transform* k : kids) destroyTree(*k->owner_);
  stopRoutinesOfObject(o);
  o.forgetTypes();
  // The components hear onDisabled as a group before the first onDestroyed, so none is torn down
  // while a sibling is still live.
  for (auto& c : o.components_) {
    c->destroyRequested_ = true;
    if (c->live_) {
      c->live_ = false;
      c->onDisabled();
    }
  }
  for (auto& c : o.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      cancelTimers(*b);
      stopRoutines(*b);
    }
    if (c->woken_) c->onDestroyed();  // a component that never woke has nothing to tear down
    unregisterComponent(*c);
    // From here every Ref to the component reads as empty, though its memory lasts until the
    // object is erased from objects_.
    c->life_.reset();
  }
  o.destroyRequested_ = true;
  o.transform_.detachFromParent();
  removeRoot(o);
  for (auto& [name, t] : templates_)
    if (t == &o) t = nullptr;
  // An empty token is also the mark by which the sweeps over objects_ choose what to free.
  o.life_.reset();
  ++SceneObject::destroyedCount_;
}

void Scene::destroyImmediate(SceneObject& o) {
  // A running pass may still hold pointers to the object, so the request is turned into a deferred
  // one.
  if (!ENG_CHECK(!dispatching(), "destroyImmediate() while the scene dispatches its moments; use destroy()")) {
    destroy(o);
    return;
  }
  destroyBuilt(o);
}

void Scene::destroyBuilt(SceneObject& o) {
  destroyTree(o);
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& p) { return !p->life_; }),
                 objects_.end());
}

void Scene::runPendingDestroys() {
  const double now = time().now() + kTimeEpsilon;
  bool removedObjects = false;
  // Scratch lists trade buffers with destroys_, so delayed destroys waiting from frame to frame
  // allocate nothing.
  ScratchList<PendingDestroy> later, batch;
  // Requests made by the callbacks below gather in the emptied destroys_ and wait for the next
  // call.
  batch.list().swap(destroys_);
  for (auto& d : batch) {
    // The target already went, for example with its parent or through an earlier request for the
    // same object.
    if (d.life.expired()) continue;
    if (d.due >= 0 && d.due > now) {
      later.list().push_back(d);
      continue;
    }
    if (d.object) {
      destroyTree(*d.object);
      removedObjects = true;
    } else if (d.component) {
      // A single component goes through the same steps as in destroyTree, but its object stays, so
      // it is also erased from the object's list here.
      Component& c = *d.component;
      SceneObject& o = c.object();
      c.destroyRequested_ = true;
      o.forgetTypes();
      if (c.live_) {
        c.live_ = false;
        c.onDisabled();
      }
      if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        cancelTimers(*b);
        stopRoutines(*b);
      }
      if (c.woken_) c.onDestroyed();
      unregisterComponent(c);
      c.life_.reset();
      auto& v = o.components_;
      v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& p) { return p.get() == &c; }), v.end());
      o.forgetTypes();
    }
  }
  // Requested during the callbacks above: after the ones still waiting.
  later.list().insert(later.list().end(), destroys_.begin(), destroys_.end());
  destroys_.swap(later.list());
  // Objects are freed only after the whole batch, so callbacks of later entries do not meet freed
  // memory.
  if (removedObjects)
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& p) { return !p->life_; }),
                   objects_.end());
  if (compactBehaviours_) {
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    // Restores the rule that slot_ is the behaviour's index in behaviours_, which
    // unregisterComponent checks.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
    compactBehaviours_ = false;
  }
}

void Scene::keepAcrossLoads(SceneObject& o) {
  Transform* r = o.transform_.root();
  // The mark goes on the root, the only level clearForLoad looks at, so the whole tree containing
  // the object is kept.
  r->owner_->persistent_ = true;
}

void Scene::clearForLoad() {
  if (!ENG_CHECK(loading_ == 0, "clearForLoad() while the scene is being loaded")) return;
  if (!ENG_CHECK(!dispatching(), "clearForLoad() while the scene dispatches its moments; load scenes after the frame"))
    return;
  // A copy, since destroyTree removes each root from roots_.
  const auto roots = roots_;
  for (SceneObject* r : roots)
    if (!r->persistent_) destroyTree(*r);
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& p) { return !p->life_; }),
                 objects_.end());
  // Delayed requests aimed at objects that were kept stay in force.
  destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(), [](const auto& d) { return d.life.expired(); }),
                  destroys_.end());
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
  compactBehaviours_ = false;
}

}  // namespace eng
