/*
 * Ties a zombie to the wave, spawn point and spawner it came from, and undoes that tie once when
 * it dies.
 */
#include "zombies/SpawnHelper.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "zombies/WaveSpawner.h"

ENG_COMPONENT(SpawnHelper);
ENG_OPERATION(SpawnHelper, DetachFromWave);

void SpawnHelper::fields(eng::FieldVisitor& v) {
  v("_myWave", _myWave);
  v("_mySpawnPoint", _mySpawnPoint);
  v("_waveSpawner", _waveSpawner);
  v("Target", Target);
}

void SpawnHelper::Initialize(eng::SceneObject* t, int w, eng::SceneObject* p, WaveSpawner* ws) {
  Target.reset(t);
  _myWave = w;
  _mySpawnPoint.reset(p);
  _waveSpawner.reset(ws);
}

void SpawnHelper::DetachFromWave() {
  if (detached_) return;
  detached_ = true;
  WaveSpawner* spawner = _waveSpawner.get();
  if (!spawner) return;
  // The place is freed before the spawner runs again, since moving to the next wave sets these
  // counts to 0 and a later decrement would give -1.
  for (WaveSpawnPoint& point : spawner->_SpawnPoints)
    if (point.SpawnPoint && point.SpawnPoint.get() == _mySpawnPoint.get()) --point.currentlySpawned;
  if (_myWave >= 0 && _myWave < static_cast<int>(spawner->_Waves.size())) {
    auto& members = spawner->_Waves[static_cast<std::size_t>(_myWave)]._myZombies;
    const auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.get() == &object(); });
    if (it != members.end()) members.erase(it);
  }
  // Comes last because StartWave looks at the member list to tell whether the wave is over.
  spawner->StartWaveCoroutine(false);
}
