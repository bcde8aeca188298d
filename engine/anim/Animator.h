#pragma once
// The animation controller on a character: named parameters drive the state machine of a
// controller asset; each step advances it and hands root motion to the object's behaviours (or
// applies it), and each pose samples the playing clips onto the bones below the object and runs
// the inverse-kinematics pass of each layer. AnimationSystem steps every active, enabled animator
// once per physics step and poses it once per frame after the frame updates; a disabled animator
// holds its pose.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedRegistry.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorLayer.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/HumanBone.h"
#include "engine/anim/IKSolver.h"
#include "engine/anim/PoseBinding.h"
#include "engine/data/AssetRef.h"
#include "engine/scene/Component.h"

namespace eng {

class Animator : public Component {
 public:
  /// Controller asset by name (content/anim/<name>.json).
  AssetRef<AnimatorController> controller;
  /// Moves the object by the clips' root motion when no behaviour on it overrides onRootMotion.
  bool applyRootMotion = false;
  /// Playback speed factor of every layer.
  float speed = 1;

  void fields(FieldVisitor& v) override;
  void onEnabled() override;
  void onDisabled() override;

  /// Uses `c` from now on; parameters return to its defaults and every layer starts over.
  void setController(std::shared_ptr<AnimatorController> c);
  /// The controller in use (loaded on first need), or nullptr.
  const AnimatorController* controllerAsset() const;

  // Parameters. A name that does not exist (or has another kind) logs one warning per name and
  // the call does nothing (getters return false / 0).
  void setBool(std::string_view name, bool value);
  void setInt(std::string_view name, int value);
  void setFloat(std::string_view name, float value);
  /// Sets a trigger; it stays set until a transition that tests it is taken.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool getBool(std::string_view name) const;
  int getInt(std::string_view name) const;
  float getFloat(std::string_view name) const;
  /// True when the controller declares a parameter of this name.
  bool hasParameter(std::string_view name) const;

  // States.
  /// Jumps to `state` of `layer` at `normalizedTime` in the next update (no blending).
  void play(std::string_view state, int layer = 0, float normalizedTime = 0);
  /// Blends to `state` of `layer` over `seconds`, starting in the next update.
  void crossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0);
  AnimatorStateInfo currentStateInfo(int layer = 0) const;
  /// The state being blended to; invalid (empty name) when not in transition.
  AnimatorStateInfo nextStateInfo(int layer = 0) const;
  std::string_view currentStateName(int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  /// Seconds of one play of the current state.
  float stateLength(int layer = 0) const;
  bool isName(std::string_view state, int layer = 0) const;
  bool isInTransition(int layer = 0) const;
  int layerCount() const;
  /// Layer index by name, -1 when absent.
  int layerIndex(std::string_view name) const;
  float layerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);

  // Root motion of the last update (world space; zero before the first update).
  Vec3 deltaPosition() const { return deltaPosition_; }
  Quat deltaRotation() const { return deltaRotation_; }
  /// deltaPosition divided by the update's delta (zero at delta 0).
  Vec3 velocity() const;
  /// Moves the object by this update's root motion (what happens when nothing overrides it).
  void applyBuiltinRootMotion();

  // Bones. Looked up by object name below the animator (HumanoidSkeleton names them).
  Transform* getBoneTransform(HumanBone bone) const;
  Transform* findBone(std::string_view name) const;

  // Inverse kinematics: call from Behaviour::onIK(layer); the goals are solved after the call
  // and cleared before the next layer's pass.
  void setLookAtPosition(Vec3 worldPosition);
  /// Weight 0..1 overall, then the chest's and head's shares and the clamp (0.5: up to 90 degrees).
  void setLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float clampWeight = 0.5f);
  void setIKPosition(IKGoal goal, Vec3 worldPosition);
  void setIKRotation(IKGoal goal, const Quat& worldRotation);
  void setIKPositionWeight(IKGoal goal, float weight);
  void setIKRotationWeight(IKGoal goal, float weight);
  void setBoneLocalRotation(HumanBone bone, const Quat& localRotation);
  /// The layer whose inverse-kinematics pass runs now, -1 outside one.
  int ikLayer() const { return ikLayer_; }

  /// One whole animation update of `dt` seconds: step(dt), then pose() (tests call it).
  void update(float dt);
  /// Advances the state machine by `dt` seconds: transitions, state behaviours, clip events and
  /// root motion. AnimationSystem calls it once per physics step, so what the animation decides
  /// (an attack's strike, the end of a turn) comes out the same at any frame rate.
  void step(float dt);
  /// Samples the pose of the states reached so far onto the bones and runs the inverse-kinematics
  /// pass (AnimationSystem calls it once per frame); an animator never stepped is stepped by 0 first.
  void pose();

 private:
  bool ensureController() const;
  void install(std::shared_ptr<AnimatorController> c) const;
  /// Index of parameter `name` of `kind`, or -1 with a warning (once per name).
  int lookup(std::string_view name, ParameterKind kind, bool triggerAllowed = false) const;
  const AnimatorLayer* layerAt(int layer) const;
  void samplePose();
  void dispatchEvents();
  void rootMotion(float step);
  void inverseKinematics();
  void solveIK();
  /// A bone the IK pass is about to bend (its pose is rewritten each frame from then on).
  Transform* ikBone(HumanBone bone);
  const std::vector<bool>& maskOf(std::size_t layer);

  mutable std::shared_ptr<AnimatorController> controller_;
  mutable std::string loadedName_;  // controller.name the current controller came from
  mutable bool controllerLooked_ = false;
  bool controllerSetInCode_ = false;
  mutable AnimatorParameters params_;
  mutable std::vector<std::unique_ptr<AnimatorLayer>> layers_;
  mutable std::set<std::string, std::less<>> warned_;
  mutable std::vector<Ref<SceneObject>> boneCache_;

  PoseBinding binding_;
  PoseOffsets pose_, layerPose_;
  std::vector<LayerClip> clips_;
  mutable std::vector<std::vector<bool>> masks_;
  IKRequest ik_;
  int ikLayer_ = -1;
  float lastDt_ = 0;
  mutable bool stepped_ = false;  // the layers have started (a step has run since the controller was set)
  Vec3 deltaPosition_{0};
  Quat deltaRotation_{1, 0, 0, 0};
  detail::AnimatedEntry liveEntry_;
};

}  // namespace eng
