/*
 * Keeps one process-wide list of joined enemies and passes each first join and first kill on to
 * the controller of the scene given. The destructor takes an enemy off that list, so its raw
 * pointers do not outlive the objects.
 */
#include "level/CountedEnemy.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "level/GameControllerScript.h"

namespace {

std::vector<CountedEnemy*>& joined() {
  static std::vector<CountedEnemy*> list;
  return list;
}

}  // namespace

CountedEnemy::~CountedEnemy() {
  if (!joined_) return;
  auto& list = joined();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<CountedEnemy*> CountedEnemy::InScene(const eng::Scene& scene) {
  std::vector<CountedEnemy*> out;
  InScene(scene, out);
  return out;
}

void CountedEnemy::InScene(const eng::Scene& scene, std::vector<CountedEnemy*>& out) {
  out.clear();
  for (CountedEnemy* e : joined()) {
    eng::SceneObject& o = e->enemyObject();
    // The list spans scenes, so the scene is compared before anything else.
    if (&o.scene() == &scene && e->enemyAlive() && o.activeInHierarchy()) out.push_back(e);
  }
}

void CountedEnemy::JoinLevel(const eng::Scene& scene) {
  if (joined_) return;
  joined_ = true;
  joined().push_back(this);
  if (GameControllerScript* level = GameControllerScript::ForScene(scene)) ++level->TotalEnemies;
}

void CountedEnemy::ReportKill(const eng::Scene& scene) {
  if (killReported_) return;
  // Set even when no controller is found: a later call then adds nothing.
  killReported_ = true;
  if (GameControllerScript* level = GameControllerScript::ForScene(scene)) level->OnZombieDeath();
}
