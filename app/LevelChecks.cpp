/*
 * Watches a running level and reports, as text, a missing layout, weapon or enemy. check() follows
 * the current GameControllerScript and restarts its clock and flags when that changes. Each test
 * then runs once, at the first call after its delay, and a call returns at most one problem.
 */
#include "app/LevelChecks.h"

#include "engine/core/Time.h"
#include "engine/scene/Listed.h"
#include "engine/scene/Scene.h"
#include "level/GameControllerScript.h"
#include "level/GameEnviromentsScript.h"
#include "menus/LevelButtonScript.h"
#include "weapons/WeaponHandler.h"

namespace zedline {

namespace {

// One active child under any environment's LevelsParent is enough; empty entries and environments
// without the script or parent are skipped.
bool anyLayoutActive(const GameControllerScript& gc) {
  for (const auto& env : gc.GameEnviroments) {
    const auto* script = env ? env->getComponent<GameEnviromentsScript>() : nullptr;
    const eng::Transform* parent = script ? script->LevelsParent.get() : nullptr;
    if (!parent) continue;
    for (int i = 0; i < parent->childCount(); ++i)
      if (parent->child(i)->object().activeInHierarchy()) return true;
  }
  return false;
}

bool anyWeaponAvailable(eng::Scene& scene) {
  // The handlers' own list: a walk of the whole scene would build every object's type lists.
  std::vector<WeaponHandler*> handlers;
  eng::Listed<WeaponHandler>::inScene(scene, handlers);
  for (WeaponHandler* h : handlers)
    for (const auto& w : h->Weapons)
      if (w.isAvailable && w.WeaponObject) return true;
  return false;
}

std::string levelName(const GameControllerScript& gc) {
  return "level " + std::to_string(gc.levelIndex()) + " of environment " + std::to_string(gc.environment());
}

}  // namespace

std::string LevelChecks::check(eng::Scene& scene) {
  GameControllerScript* gc = GameControllerScript::instance.get();
  if (!gc) return {};
  // Another controller means another level, so all three tests become due again.
  if (level_.get() != gc) {
    level_.reset(gc);
    start_ = eng::time().now();
    layoutDone_ = weaponDone_ = enemiesDone_ = false;
  }
  const double t = eng::time().now() - start_;
  // The flag is set before the test, so a failure is reported once. If the first late call comes
  // at 3 seconds and the layout fails, the weapon and enemy tests wait for the next call.
  if (!layoutDone_ && t >= kLayoutCheck) {
    layoutDone_ = true;
    if (!anyLayoutActive(*gc)) return levelName(*gc) + " has no layout in this scene";
  }
  if (!weaponDone_ && t >= kWeaponCheck) {
    weaponDone_ = true;
    if (!anyWeaponAvailable(scene)) return "the player has no usable weapon in " + levelName(*gc) +
                                           " (the weapon list is empty or no weapon is owned)";
  }
  if (!enemiesDone_ && t >= kEnemyCheck) {
    enemiesDone_ = true;
    // The bonus flag counts only on a level that can be a bonus level; such a level may have no
    // enemies.
    const bool bonus = LevelButtonScript::bonusLvlInt == 1 && GameControllerScript::IsBonusLevel(gc->levelIndex());
    // A held win (a wave spawner) has enemies still to come.
    if (!bonus && gc->TotalEnemies == 0 && !gc->winHeld() && gc->ending() == GameControllerScript::Ending::None)
      return levelName(*gc) + " has no enemies (an empty layout or an empty enemy pool)";
  }
  return {};
}

}  // namespace zedline
