/*
 * Builds the projectile copies at start and lends them out by pool name. onFirstFrame fills a
 * queue per pool and records in origin_ which pool each copy belongs to. SpawnFromPool takes from
 * the head and AddBackToQueue appends to the tail, so with copies a, b and c, lending and
 * returning a leaves b, c, a. A pool does not grow when it runs empty.
 */
#include "weapons/ProjectilesPooler.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

ENG_COMPONENT(ProjectilesPooler);

void ProjectilesPooler::fields(eng::FieldVisitor& v) { v("projectilePool", projectilePool); }

void ProjectilesPooler::onWake() { Instance.reset(this); }

void ProjectilesPooler::onFirstFrame() {
  for (const Pool& pool : projectilePool) {
    std::deque<eng::Ref<eng::SceneObject>> queue;
    if (!pool.ProjectilePrefab)
      eng::log::warnOnce(fmt::format("ProjectilesPooler: pool \"{}\" has no template", pool.ProjectileName));
    // Without a template the loop never runs, yet the pool is still registered with an empty
    // queue, so a request logs "Pool Empty" and not "Nothing found".
    for (int i = 0; pool.ProjectilePrefab && i < pool.PoolSize; ++i) {
      eng::CloneOptions opts;
      opts.parent = &transform();
      opts.inactive = true;
      eng::SceneObject& copy = scene().clone(*pool.ProjectilePrefab, opts);
      copy.transform().setLocalPosition(eng::Vec3(0));
      copy.transform().setLocalRotation(eng::kIdentity);
      origin_[&copy] = pool.ProjectileName;
      queue.emplace_back(&copy);
    }
    // Assignment replaces an earlier queue of the same name, which is why names must be unique.
    PoolDictionary[pool.ProjectileName] = std::move(queue);
  }
}

eng::SceneObject* ProjectilesPooler::SpawnFromPool(std::string_view name, eng::Vec3 position, const eng::Quat& rotation) {
  auto pool = PoolDictionary.find(name);
  if (pool == PoolDictionary.end()) {
    eng::log::info("Nothing found");
    return nullptr;
  }
  auto& queue = pool->second;
  while (!queue.empty() && !queue.front()) queue.pop_front();  // copies destroyed by others
  if (queue.empty()) {
    eng::log::info("Pool Empty");
    return nullptr;
  }
  eng::SceneObject* object = queue.front().get();
  queue.pop_front();
  object->setActive(true);
  object->transform().setPosition(position);
  if (rotation != eng::kIdentity) object->transform().setRotation(rotation);
  return object;
}

// The view points into origin_, whose entries are not erased here, so it stays valid as long as
// the pooler does.
std::string_view ProjectilesPooler::PoolOf(const eng::SceneObject& object) const {
  auto it = origin_.find(&object);
  return it == origin_.end() ? std::string_view{} : std::string_view(it->second);
}

void ProjectilesPooler::AddBackToQueue(eng::SceneObject& object, std::string_view name) {
  // Objects go back to the pool they came from: callers name a fixed pool ("Bullet", "Rocket")
  // whatever pool their object was taken from.
  std::string_view home = PoolOf(object);
  if (home.empty()) home = name;
  auto pool = PoolDictionary.find(home);
  // Done before the pool check, so the object is hidden even when no pool takes it.
  object.setActive(false);
  if (pool == PoolDictionary.end()) {
    eng::log::warnOnce(fmt::format("ProjectilesPooler: no pool \"{}\" to take \"{}\" back", home, object.name));
    return;
  }
  // Callers must give an object back once per flight; a second entry would let it be handed out
  // twice.
  pool->second.emplace_back(&object);
}
