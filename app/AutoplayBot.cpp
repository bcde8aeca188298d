#include "app/AutoplayBot.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "level/GameControllerScript.h"
#include "menus/MainMenuControllerScript.h"

namespace zedline {

namespace {
constexpr float kAimGain = 0.25f;          // share of the aim error closed per frame
constexpr float kDegreesPerAxisUnit = 5;   // the camera's default look sensitivity
constexpr float kMaxAxis = 4;              // a fast flick, not a teleport
constexpr float kChestHeight = 1.2f;
constexpr float kReloadAfterIdle = 3.0f;
constexpr float kStrafePeriod = 1.5f;
constexpr float kPanelWait = 1.5f;

eng::SceneObject* mainCamera(eng::Scene& scene) { return scene.findWithTag("MainCamera"); }
float signedAngle(float deg) { return deg > 180 ? deg - 360 : deg; }
}  // namespace

AutoplayBot::AutoplayBot(std::uint64_t seed, bool drive) : random_(seed), drive_(drive) {}

eng::SceneObject* AutoplayBot::pickTarget(eng::Scene& scene, eng::Vec3 eye) const {
  eng::SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (eng::SceneObject* o : scene.findAllWithTag("MorviZombie")) {
    // A zombie that still walks has its navigation agent; the dead lose it.
    auto* agent = o->getComponent<eng::NavMeshAgent>();
    if (!agent || !agent->enabled()) continue;
    const float d = eng::mathx::distance(o->transform().position(), eye);
    if (d < bestDistance) {
      bestDistance = d;
      best = o;
    }
  }
  return best;
}

void AutoplayBot::release(eng::Input& input) {
  for (eng::Key k : {eng::Key::W, eng::Key::S, eng::Key::A, eng::Key::D, eng::Key::Mouse0, eng::Key::R, eng::Key::E})
    input.setKey(k, false);
  input.setAxis("Mouse X", 0);
  input.setAxis("Mouse Y", 0);
}

void AutoplayBot::aimAndFire(eng::Input& input, eng::Vec3 eye, eng::Vec3 target, eng::Vec3 cameraEuler, float distance) {
  const eng::Vec3 d = target - eye;
  const float yaw = std::atan2(d.x, d.z) * eng::mathx::kRad2Deg;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  const float pitch = -std::atan2(d.y, flat) * eng::mathx::kRad2Deg;
  const float yawError = eng::mathx::deltaAngle(cameraEuler.y, yaw);
  const float pitchError = signedAngle(pitch) - signedAngle(cameraEuler.x);
  input.setAxis("Mouse X", std::clamp(yawError * kAimGain / kDegreesPerAxisUnit, -kMaxAxis, kMaxAxis));
  input.setAxis("Mouse Y", std::clamp(-pitchError * kAimGain / kDegreesPerAxisUnit, -kMaxAxis, kMaxAxis));
  const bool onTarget = std::fabs(yawError) < fireCone && std::fabs(pitchError) < fireCone;
  input.setKey(eng::Key::Mouse0, onTarget);
  // Keep a fighting distance, sidestepping now and then.
  input.setKey(eng::Key::W, distance > closeIn && std::fabs(yawError) < 30);
  input.setKey(eng::Key::S, distance < keepAway);
  input.setKey(eng::Key::A, strafe_ < 0);
  input.setKey(eng::Key::D, strafe_ > 0);
}

void AutoplayBot::beforeFrame(eng::Scene& scene, eng::Input& input, float dt) {
  GameControllerScript* gc = GameControllerScript::instance.get();
  simSeconds_ = eng::time().now();
  if (gc) {
    if (!hookedHeadshots_) {
      gc->OnHeadShotEvents.addListener([this] { ++headshots_; });
      hookedHeadshots_ = true;
    }
    kills_ = gc->EnemiesKilled;
    total_ = gc->TotalEnemies;
    env_ = gc->environment();
    using E = GameControllerScript::Ending;
    if (gc->ending() == E::Won || gc->ending() == E::Lost) {
      result_ = gc->ending() == E::Won ? 0 : 1;
      panelTimer_ += dt;
      if (eng::time().scale() == 0 || panelTimer_ > kPanelWait) finished_ = true;
    }
  }
  if (simSeconds_ > timeLimit) finished_ = true;
  if (!drive_) return;
  if (finished_) {
    release(input);
    return;
  }

  eng::SceneObject* cam = mainCamera(scene);
  if (!cam) return;
  const eng::Vec3 eye = cam->transform().position();
  strafeTimer_ -= dt;
  if (strafeTimer_ <= 0) {
    strafeTimer_ = kStrafePeriod;
    strafe_ = static_cast<float>(random_.range(-1, 2));
  }
  eng::SceneObject* target = pickTarget(scene, eye);
  if (!target) {
    release(input);
    idleTimer_ += dt;
    if (idleTimer_ > kReloadAfterIdle) {
      input.setKey(eng::Key::R, true);
      idleTimer_ = 0;
    }
    return;
  }
  idleTimer_ = 0;
  input.setKey(eng::Key::R, false);
  const eng::Vec3 aimAt = target->transform().position() + eng::Vec3(0, kChestHeight, 0);
  const float distance = eng::mathx::distance(eye, target->transform().position());
  aimAndFire(input, eye, aimAt, cam->transform().eulerAngles(), distance);
}

void AutoplayBot::printSummary(double realSeconds) const {
  const char* result = result_ == 0 ? "won" : result_ == 1 ? "lost" : "unfinished";
  const int level = MainMenuControllerScript::SelectedLevel;
  const int coins = eng::prefs().getInt("TotalPrice", 0);
  const int cleared = eng::prefs().getInt("Env" + std::to_string(env_) + "LevelCleared", 0);
  std::printf("level %d env %d: %s, kills %d / %d, headshots %d, %.1f s simulated, %.2f s real, coins %d, cleared %d\n",
              level, env_, result, kills_, total_, headshots_, simSeconds_, realSeconds, coins, cleared);
}

int AutoplayBot::exitStatus() const { return result_; }

}  // namespace zedline
