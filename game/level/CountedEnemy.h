#pragma once
// Anything the level counts as an enemy: a zombie, a dog, an enemy soldier, a turret. The kind's
// behaviour inherits this and joins the level once when it wakes (the level's total grows by
// one) and reports its kill once; the live list is what the level's checks, the bot and anything
// else that looks for enemies read, so a new kind needs no edits there.
#include <string_view>
#include <vector>

namespace eng {
class Collider;
class Scene;
class SceneObject;
}  // namespace eng

class CountedEnemy {
 public:
  CountedEnemy() = default;
  CountedEnemy(const CountedEnemy&) = delete;
  CountedEnemy& operator=(const CountedEnemy&) = delete;
  /// Leaves the live list.
  virtual ~CountedEnemy();

  /// The enemy's root object.
  virtual eng::SceneObject& enemyObject() = 0;
  /// Not dead yet.
  virtual bool enemyAlive() const = 0;
  /// Its kind in messages: "zombie", "dog", "soldier", "turret".
  virtual std::string_view enemyKind() const = 0;
  /// The collider of its head, for head shots; nullptr when it has none.
  virtual const eng::Collider* enemyHead() const { return nullptr; }
  /// Height of its chest above its position (m): where to aim when the head is out of reach.
  virtual float enemyAimHeight() const { return kDefaultAimHeight; }

  /// Enemies of `scene` that joined, are alive and active, in the order they joined.
  static std::vector<CountedEnemy*> InScene(const eng::Scene& scene);
  /// The same, written over `out` (for callers that ask every frame and keep the storage).
  static void InScene(const eng::Scene& scene, std::vector<CountedEnemy*>& out);
  /// Whether this one joined its level.
  bool joinedLevel() const { return joined_; }

  static constexpr float kDefaultAimHeight = 1.3f;

 protected:
  /// Counts the enemy into the level controller's total and joins the live list; once.
  void JoinLevel(const eng::Scene& scene);
  /// Adds one kill to the level controller; once.
  void ReportKill(const eng::Scene& scene);

 private:
  bool joined_ = false;
  bool killReported_ = false;
};
