/*
 * Ties the navigation mesh to the life of a scene and steps the agents on it. Both bake overloads
 * end in finishBake, which drops the crowd, builds or loads the mesh, makes a new crowd on success
 * and then notifies the agents. Physics steps run only while a crowd exists, so after a failed
 * bake or an unload the agents stay idle until the next successful bake.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/nav/NavBakeCache.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSceneGeometry.h"
#include "engine/nav/NavStatic.h"
#include "engine/nav/NavWalker.h"
#include "engine/runtime/Engine.h"

namespace eng {

void registerNavTypes() {
  TypeRegistry& r = TypeRegistry::get();
  r.add<NavStatic>("NavStatic");
  r.add<NavLink>("NavLink");
  r.add<NavMeshAgent>("NavMeshAgent");
  r.add<NavWalker>("NavWalker");
}

namespace {
// Runs the registration during static initialisation; the constructor calls it again, so it must
// tolerate repeats.
const bool gRegistered = (registerNavTypes(), true);
}  // namespace

NavSystem::NavSystem() { registerNavTypes(); }

NavSystem::~NavSystem() {
  for (NavMeshAgent* a : agents_) a->detachSystem();
  crowd_.reset();
}

NavSystem* NavSystem::current() {
  Engine* e = Engine::current();
  return e ? e->system<NavSystem>() : nullptr;
}

void NavSystem::addAgent(NavMeshAgent& a) {
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
}

void NavSystem::removeAgent(NavMeshAgent& a) { std::erase(agents_, &a); }

// Ids start at 1: with three links, id 3 reads index 2, while 0 and 4 give nullptr.
NavLink* NavSystem::linkById(std::uint32_t userId) const {
  if (userId == 0 || userId > links_.size()) return nullptr;
  return links_[userId - 1].get();
}

bool NavSystem::bake(Scene& scene, const NavGeometry& extra) {
  NavGeometry g = extra;
  links_.clear();
  NavSceneGeometry::collect(scene, bakeSettings, g, links_);
  return finishBake(g, scene.name());
}

bool NavSystem::bake(const NavGeometry& geometry) {
  // Links made in code have no component here, so linkById finds nothing after this bake.
  links_.clear();
  return finishBake(geometry);
}

void NavSystem::useBakeCache(std::filesystem::path folder, std::string contentDigest) {
  cacheFolder_ = std::move(folder);
  cacheContent_ = std::move(contentDigest);
}

bool NavSystem::finishBake(const NavGeometry& geometry, const std::string& sceneName) {
  // The crowd points into the old mesh, so it goes first.
  crowd_.reset();
  error_.clear();
  const bool ok = buildMesh(geometry, sceneName);
  if (ok) crowd_ = std::make_unique<NavCrowd>(mesh_);
  // Told on failure too, because the old crowd is gone either way.
  for (NavMeshAgent* a : agents_) a->meshChanged();
  return ok;
}

bool NavSystem::buildMesh(const NavGeometry& geometry, const std::string& sceneName) {
  fromCache_ = false;
  // The cache needs a folder, a scene name and some geometry; bakes from code alone pass no name
  // and so always build.
  if (cacheFolder_.empty() || sceneName.empty() || geometry.empty()) return mesh_.build(geometry, bakeSettings, &error_);
  const NavBakeCache cache(cacheFolder_);
  const NavBakeKey key{sceneName, cacheContent_, bakeSettings, NavBakeCache::geometryDigest(geometry)};
  const std::vector<unsigned char> cached = cache.load(key);
  if (!cached.empty()) {
    if (mesh_.load(cached, bakeSettings, &error_)) return fromCache_ = true;
    log::infof("navigation cache {} ignored ({}); baking again", cache.fileFor(key).string(), error_);
    // Clears the load's message so it does not linger as lastError after a good rebuild.
    error_.clear();
  }
  std::vector<unsigned char> baked;
  // Returning here keeps a failed bake out of the cache.
  if (!mesh_.build(geometry, bakeSettings, &error_, &baked)) return false;
  cache.store(key, baked);
  return true;
}

void NavSystem::sceneLoaded(Scene& scene) {
  // A scene without enabled agents may well have no walkable geometry, so its failure is not
  // logged.
  if (!bake(scene) && !agents_.empty()) log::warnf("navigation bake of \"{}\" failed: {}", scene.name(), error_);
}

void NavSystem::sceneUnloading(Scene&) {
  crowd_.reset();
  mesh_.clear();
  links_.clear();
  for (NavMeshAgent* a : agents_) a->meshChanged();
}

void NavSystem::physicsStep(float dt) {
  if (dt <= 0 || !crowd_ || agents_.empty()) return;
  // Agents call no game code here, so the list cannot change during the update.
  for (NavMeshAgent* a : agents_) a->preUpdate(dt);
  crowd_->update(dt);
  for (NavMeshAgent* a : agents_) a->postUpdate(dt);
}

}  // namespace eng
