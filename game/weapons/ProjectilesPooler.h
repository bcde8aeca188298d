#pragma once
// The scene's pools of projectiles: every copy is made before the first frame, handed out by pool
// name and given back when its flight ends, so shots never create objects.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "weapons/Pool.h"

class ProjectilesPooler : public eng::Behaviour {
 public:
  static inline eng::Ref<ProjectilesPooler> Instance;

  /// The idle objects of each pool, first in first out.
  std::map<std::string, std::deque<eng::Ref<eng::SceneObject>>, std::less<>> PoolDictionary;
  /// The pools to build (names must be unique).
  std::vector<Pool> projectilePool;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;

  /// The head of pool `name`, shown at `position`; it keeps its own rotation when `rotation` is
  /// the identity. Null (with "Nothing found" or "Pool Empty" in the log) when none is left.
  eng::SceneObject* SpawnFromPool(std::string_view name, eng::Vec3 position, const eng::Quat& rotation);
  /// Hides `object` and puts it at the tail of the pool it was made for (`name` only names the
  /// pool of objects this pooler did not make).
  void AddBackToQueue(eng::SceneObject& object, std::string_view name);
  /// The pool `object` was made for, "" when this pooler did not make it.
  std::string_view PoolOf(const eng::SceneObject& object) const;

 private:
  std::map<const eng::SceneObject*, std::string> origin_;
};
