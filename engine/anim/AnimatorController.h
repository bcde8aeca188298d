#pragma once
// An animation controller asset: named parameters, layers of states (a clip, a 1-D blend tree on
// a float parameter, or nothing), transitions with conditions, exit time and duration, any-state
// transitions and the state behaviours attached to each state. Loaded from
// content/anim/<name>.json (see ControllerReader for the format) and shared by every animator
// that names it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"

namespace eng {

class StateBehaviour;

enum class ParameterKind { Float, Int, Bool, Trigger };

struct ParameterDef {
  std::string name;
  ParameterKind kind = ParameterKind::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct Condition {
  int parameter = -1;  // index into AnimatorController::parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct Transition {
  int to = -1;  // state index in the layer
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;  // normalized time of the source state
  float duration = 0;  // seconds of blending
  float offset = 0;    // normalized start time of the destination
  /// Any-state transitions only: may re-enter the state already playing.
  bool canTransitionToSelf = false;
};

/// What a state plays: a clip, a blend of child motions on a float parameter, or nothing.
struct Motion {
  std::shared_ptr<const Clip> clip;
  std::shared_ptr<const Clip> mirroredClip;
  int blendParameter = -1;
  std::vector<Motion> children;    // blend children, by rising threshold
  std::vector<float> thresholds;   // one per child
  bool empty() const { return !clip && children.empty(); }
};

struct StateDef {
  std::string name;
  std::string tag;
  Motion motion;
  float speed = 1;
  int speedParameter = -1;   // float parameter multiplying the speed, -1 none
  bool mirror = false;
  int mirrorParameter = -1;  // bool parameter choosing the mirrored clips, -1 none
  /// Any-state transitions never leave this state (deaths).
  bool ignoreAnyState = false;
  std::vector<Transition> transitions;
  /// Makes one fresh state behaviour per animator, fields already set.
  std::vector<std::function<std::unique_ptr<StateBehaviour>()>> behaviours;
};

struct LayerDef {
  std::string name;
  float weight = 1;
  /// Calls Behaviour::onIK(layer) and solves this layer's goals.
  bool ikPass = false;
  /// Bones this layer drives (each with its descendants); empty = every bone.
  std::vector<std::string> mask;
  int defaultState = 0;
  std::vector<StateDef> states;
  std::vector<Transition> anyState;

  int stateIndex(std::string_view name) const;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<ParameterDef> parameters;
  std::vector<LayerDef> layers;

  /// Index of a parameter, -1 when absent.
  int parameterIndex(std::string_view name) const;

  /// The controller content/anim/<name>.json, loaded once; nullptr (with one logged error) when
  /// the file is missing or bad. Used by AssetRef<AnimatorController>.
  static std::shared_ptr<AnimatorController> findAsset(std::string_view name);
  /// Loads a controller file. nullptr and `error` set when it fails.
  static std::shared_ptr<AnimatorController> loadFile(const std::string& path, std::string& error);
  /// Parses a controller from text (`fileName` is used in messages).
  static std::shared_ptr<AnimatorController> parse(std::string_view text, std::string_view fileName, std::string& error);
  /// Makes `controller` the asset found under `name` (tests, generated controllers).
  static void registerAsset(std::string name, std::shared_ptr<AnimatorController> controller);
  /// Forgets every loaded controller (the next lookup reloads).
  static void forgetAssets();
};

}  // namespace eng
