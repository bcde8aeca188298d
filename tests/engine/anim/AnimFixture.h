#pragma once
// A test world with the animation system, controllers parsed from text, and a state behaviour
// that records the moments it receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Time.h"
#include "engine/testkit/TestWorld.h"

namespace animtest {

/// Moments seen by Recorder behaviours, as "enter:State", "update:State", "exit:State".
std::vector<std::string>& trace();

/// Records its moments; `label` (a controller field) prefixes nothing when empty.
struct Recorder : eng::StateBehaviour {
  std::string label;
  void fields(eng::FieldVisitor& v) override { v("label", label); }
  void onStateEnter(eng::Animator&, const eng::AnimatorStateInfo& i) override { note("enter", i); }
  void onStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& i) override { note("update", i); }
  void onStateExit(eng::Animator&, const eng::AnimatorStateInfo& i) override { note("exit", i); }
  void note(const char* what, const eng::AnimatorStateInfo& i) {
    trace().push_back(std::string(what) + ":" + (label.empty() ? std::string(i.name) : label));
  }
};

/// Test clips: "T One" (1 s one-shot), "T Loop" (1 s loop), "T Walk" (1 s loop, 1.5 m/s forward,
/// swings "Bone" about x), "T Turn" (1 s loop, 90 deg/s), "T Lunge" (0.5 s one-shot, 2 m/s).
void addTestClips();

class AnimWorld : public ::testing::Test {
 protected:
  AnimWorld();
  ~AnimWorld() override;

  /// Parses a controller or fails the test.
  std::shared_ptr<eng::AnimatorController> controller(const std::string& json);
  /// A root object "Rig" with a child "Bone" and an animator using `json`.
  eng::Animator& rig(const std::string& json);
  /// Advances `frames` frames of `dt` seconds, each one physics step long, so every frame steps
  /// the animators once by `dt` (they step with the physics steps and pose once per frame).
  void step(int frames = 1, double dt = 0.25) {
    if (dt > 0) eng::time().setFixedDelta(static_cast<float>(dt));
    world.step(frames, dt);
  }

  eng::TestWorld world;
};

}  // namespace animtest
