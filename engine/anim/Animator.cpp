/*
 * Plays an animator controller on an object and its bones. A step advances the layers' state
 * machines, sends clip events and moves the object by root motion; a pose then blends the layers'
 * clips onto the bones and runs inverse kinematics on the result. The controller is loaded lazily,
 * so even const queries can install it, and installing replaces the parameters and layers. Step
 * must have run before a pose, since it also binds the bones; pose makes up for a missing one with
 * a step of zero time.
 */
#include "engine/anim/Animator.h"

#include <fmt/format.h>

#include "engine/anim/ClipEventDispatch.h"
#include "engine/core/Log.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Math.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace {
// The article is part of the text because lookup puts it into "is a float, not a bool".
const char* kindName(ParameterKind k) {
  switch (k) {
    case ParameterKind::Float: return "a float";
    case ParameterKind::Int: return "an int";
    case ParameterKind::Bool: return "a bool";
    case ParameterKind::Trigger: return "a trigger";
  }
  return "";
}

// Depth first: a child's whole subtree is searched before its next sibling, and with duplicate
// names the first match wins. The starting transform itself is not tested.
Transform* findBelow(Transform& t, std::string_view name) {
  for (Transform* c : t.children()) {
    if (c->object().name == name) return c;
    if (Transform* f = findBelow(*c, name)) return f;
  }
  return nullptr;
}

// Behaviours on the object that take part in the animation moments now: a copy, so callbacks
// may add or remove components.
class LiveBehaviours : public ScratchList<Behaviour*> {
 public:
  explicit LiveBehaviours(SceneObject& o) {
    for (Behaviour* b : o.componentsOfType<Behaviour>())
      if (b->isActiveAndEnabled()) list().push_back(b);
  }
};
}  // namespace

// While enabled, the animator is in its scene's live list, from which AnimationSystem calls step
// and pose.
void Animator::onEnabled() { liveEntry_.join(*this); }

void Animator::onDisabled() { liveEntry_.leave(); }

void Animator::fields(FieldVisitor& v) {
  v("controller", controller);
  v("applyRootMotion", applyRootMotion);
  v("speed", speed);
}

void Animator::setController(std::shared_ptr<AnimatorController> c) {
  controllerSetInCode_ = true;
  controllerLooked_ = true;
  install(std::move(c));
}

// Const because the lazy load in ensureController runs from const queries. The masks go with the
// layers they were built for, and clearing stepped_ makes the next pose step the new layers first.
// A null controller leaves no layers.
void Animator::install(std::shared_ptr<AnimatorController> c) const {
  controller_ = std::move(c);
  params_.reset(controller_.get());
  layers_.clear();
  stepped_ = false;
  masks_.clear();
  if (controller_)
    for (std::size_t i = 0; i < controller_->layers.size(); ++i)
      layers_.push_back(std::make_unique<AnimatorLayer>(controller_->layers[i], static_cast<int>(i)));
}

bool Animator::ensureController() const {
  // Loads on first use and again whenever the name in the field changes. The name is recorded
  // before loading, so one that yields no controller is not tried again until it changes. After
  // setController the field is no longer consulted.
  if (!controllerSetInCode_ && (!controllerLooked_ || loadedName_ != controller.name)) {
    controllerLooked_ = true;
    loadedName_ = controller.name;
    controller.invalidate();
    install(controller.get());
  }
  return controller_ != nullptr;
}

const AnimatorController* Animator::controllerAsset() const {
  ensureController();
  return controller_.get();
}

// Gives the parameter's index, or -1 after a warning. Only getBool passes triggerAllowed, so a
// trigger can be read as a bool but setBool on it is refused.
int Animator::lookup(std::string_view name, ParameterKind kind, bool triggerAllowed) const {
  const auto warn = [&](std::string text) {
    // One warning per parameter name, whatever the problem: after setInt on a float "Speed" has
    // warned, setBool on "Speed" is ignored silently.
    if (warned_.insert(std::string(name)).second) log::warn(text);
  };
  if (!ensureController()) {
    warn(fmt::format("\"{}\": the animator has no controller (parameter \"{}\" ignored)", object().name, name));
    return -1;
  }
  const int i = controller_->parameterIndex(name);
  if (i < 0) {
    warn(fmt::format("\"{}\": animator parameter \"{}\" does not exist", object().name, name));
    return -1;
  }
  const ParameterKind k = params_.at(i).kind;
  if (k != kind && !(triggerAllowed && k == ParameterKind::Trigger)) {
    warn(fmt::format("\"{}\": animator parameter \"{}\" is {}, not {}", object().name, name, kindName(k), kindName(kind)));
    return -1;
  }
  return i;
}

void Animator::setBool(std::string_view name, bool value) {
  if (const int i = lookup(name, ParameterKind::Bool); i >= 0) params_.at(i).b = value;
}
void Animator::setInt(std::string_view name, int value) {
  if (const int i = lookup(name, ParameterKind::Int); i >= 0) params_.at(i).i = value;
}
void Animator::setFloat(std::string_view name, float value) {
  if (const int i = lookup(name, ParameterKind::Float); i >= 0) params_.at(i).f = value;
}
// A trigger is kept in the same b slot as a bool, which is why getBool can read it.
void Animator::setTrigger(std::string_view name) {
  if (const int i = lookup(name, ParameterKind::Trigger); i >= 0) params_.at(i).b = true;
}
void Animator::resetTrigger(std::string_view name) {
  if (const int i = lookup(name, ParameterKind::Trigger); i >= 0) params_.at(i).b = false;
}
bool Animator::getBool(std::string_view name) const {
  const int i = lookup(name, ParameterKind::Bool, true);
  return i >= 0 && params_.at(i).b;
}
int Animator::getInt(std::string_view name) const {
  const int i = lookup(name, ParameterKind::Int);
  return i >= 0 ? params_.at(i).i : 0;
}
float Animator::getFloat(std::string_view name) const {
  const int i = lookup(name, ParameterKind::Float);
  return i >= 0 ? params_.at(i).f : 0.0f;
}
// Unlike the getters, this asks without logging a warning for an unknown name.
bool Animator::hasParameter(std::string_view name) const {
  return ensureController() && controller_->parameterIndex(name) >= 0;
}

// The pointer lasts only until the next install, which destroys the layers.
const AnimatorLayer* Animator::layerAt(int layer) const {
  if (!ensureController() || layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
  return layers_[static_cast<std::size_t>(layer)].get();
}

void Animator::play(std::string_view state, int layer, float normalizedTime) { crossFade(state, 0, layer, normalizedTime); }

void Animator::crossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  // The cast is sound: layers_ owns non-const layers, and only layerAt's signature adds the const.
  auto* l = const_cast<AnimatorLayer*>(layerAt(layer));
  const int s = l ? l->def().stateIndex(state) : -1;
  if (s < 0) {
    // Shares the warned_ set with the parameters; the key holds layer and state, so each pair
    // warns once.
    if (warned_.insert(fmt::format("state {} {}", layer, state)).second)
      log::warn(fmt::format("\"{}\": animator layer {} has no state \"{}\"", object().name, layer, state));
    return;
  }
  l->request(s, normalizedTime, seconds);
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
  const AnimatorLayer* l = layerAt(layer);
  // A missing layer gives an empty info that still carries the index asked for.
  return l ? l->current(params_) : AnimatorStateInfo{{}, {}, layer};
}
AnimatorStateInfo Animator::nextStateInfo(int layer) const {
  const AnimatorLayer* l = layerAt(layer);
  return l ? l->next(params_) : AnimatorStateInfo{{}, {}, layer};
}
std::string_view Animator::currentStateName(int layer) const { return currentStateInfo(layer).name; }
float Animator::normalizedTime(int layer) const { return currentStateInfo(layer).normalizedTime; }
float Animator::stateLength(int layer) const { return currentStateInfo(layer).length; }
bool Animator::isName(std::string_view state, int layer) const { return currentStateInfo(layer).isName(state); }
bool Animator::isInTransition(int layer) const {
  const AnimatorLayer* l = layerAt(layer);
  return l && l->inTransition();
}
int Animator::layerCount() const { return ensureController() ? static_cast<int>(layers_.size()) : 0; }
int Animator::layerIndex(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i)
    if (layers_[static_cast<std::size_t>(i)]->def().name == name) return i;
  return -1;
}
float Animator::layerWeight(int layer) const {
  const AnimatorLayer* l = layerAt(layer);
  return l ? l->weight : 0.0f;
}
void Animator::setLayerWeight(int layer, float weight) {
  if (auto* l = const_cast<AnimatorLayer*>(layerAt(layer))) l->weight = std::clamp(weight, 0.0f, 1.0f);
}

// Root motion per second, with speed included: at speed 2, dt 0.02 and a clip velocity of 1.5, the
// step moves 0.06, so this gives 3. It is zero before the first step and after a step of zero
// time.
Vec3 Animator::velocity() const { return lastDt_ > 0 ? deltaPosition_ / lastDt_ : Vec3(0); }

void Animator::applyBuiltinRootMotion() {
  Transform& t = transform();
  t.setPosition(t.position() + deltaPosition_);
  // Multiplying from the left turns about the world's up axis, however the object is tilted.
  t.setRotation(deltaRotation_ * t.rotation());
}

Transform* Animator::findBone(std::string_view name) const {
  return name.empty() ? nullptr : findBelow(object().transform(), name);
}

Transform* Animator::getBoneTransform(HumanBone bone) const {
  const auto i = static_cast<std::size_t>(bone);
  if (i >= static_cast<std::size_t>(HumanBone::Count)) return nullptr;
  if (boneCache_.size() <= i) boneCache_.resize(static_cast<std::size_t>(HumanBone::Count));
  if (SceneObject* o = boneCache_[i].get()) return &o->transform();
  Transform* t = findBone(humanBoneName(bone));
  // Only a found bone is remembered; a missing one is searched for again on each call, so a bone
  // added later is picked up.
  boneCache_[i].reset(t ? &t->object() : nullptr);
  return t;
}

// The look-at and goal setters fill a request that lives for one IK pass: inverseKinematics clears
// it just before onIK and solves it just after, so they belong inside onIK.
void Animator::setLookAtPosition(Vec3 p) { ik_.lookAtPosition = p; }
void Animator::setLookAtWeight(float weight, float bodyWeight, float headWeight, float clampWeight) {
  ik_.lookAtWeight = weight;
  ik_.bodyWeight = bodyWeight;
  ik_.headWeight = headWeight;
  ik_.clampWeight = clampWeight;
}
void Animator::setIKPosition(IKGoal g, Vec3 p) { ik_.goals[static_cast<std::size_t>(g)].position = p; }
void Animator::setIKRotation(IKGoal g, const Quat& q) { ik_.goals[static_cast<std::size_t>(g)].rotation = q; }
void Animator::setIKPositionWeight(IKGoal g, float w) { ik_.goals[static_cast<std::size_t>(g)].positionWeight = w; }
void Animator::setIKRotationWeight(IKGoal g, float w) { ik_.goals[static_cast<std::size_t>(g)].rotationWeight = w; }
// Requests are applied in call order, so the last one for a bone wins.
void Animator::setBoneLocalRotation(HumanBone bone, const Quat& q) { ik_.boneLocalRotations.emplace_back(bone, q); }

void Animator::update(float dt) {
  step(dt);
  pose();
}

void Animator::step(float dt) {
  lastDt_ = dt;
  // Reset before the controller check, so an animator without one reports no motion.
  deltaPosition_ = Vec3(0);
  deltaRotation_ = Quat(1, 0, 0, 0);
  if (!ensureController()) return;
  if (binding_.root() != &object()) binding_.bind(object());  // rest poses are kept from then on

  const float scaled = dt * speed;
  for (auto& l : layers_) l->update(scaled, *this, params_);
  // Set before the callbacks below, so an event handler that calls pose does not start a nested
  // step. Events go out before root motion and see the object where it stood before this step
  // moved it.
  stepped_ = true;
  dispatchEvents();
  rootMotion(scaled);
}

void Animator::pose() {
  if (!ensureController()) return;
  if (!stepped_) step(0);
  samplePose();
  inverseKinematics();
}

// One flag per binding slot, rebuilt when the number of slots has changed. An empty mask list
// selects all slots; otherwise those under the named bones are selected. Names that match no bone
// are skipped, so a list without a match selects nothing.
const std::vector<bool>& Animator::maskOf(std::size_t layer) {
  if (masks_.size() < layers_.size()) masks_.resize(layers_.size());
  std::vector<bool>& m = masks_[layer];
  if (m.size() == binding_.size()) return m;
  const auto& names = layers_[layer]->def().mask;
  m.assign(binding_.size(), names.empty());
  for (const std::string& n : names)
    if (Transform* bone = findBone(n))
      for (std::size_t s = 0; s < m.size(); ++s) m[s] = m[s] || binding_.isUnder(static_cast<int>(s), *bone);
  return m;
}

void Animator::samplePose() {
  binding_.begin();
  clips_.clear();
  layers_.front()->collect(params_, clips_);
  for (const LayerClip& c : clips_) binding_.add(*c.clip, c.localTime, c.weight);
  binding_.finish(pose_);

  // Upper layers override the bones of their mask by weight x the part that plays something.
  for (std::size_t l = 1; l < layers_.size(); ++l) {
    const float w = layers_[l]->weight;
    if (w <= 0) continue;
    clips_.clear();
    const float empty = layers_[l]->collect(params_, clips_);
    // With weight 0.8 and a quarter of the layer empty, coverage is 0.8 x 0.75 = 0.6. The clip
    // weights are divided by 0.75 below to fill the layer's own pose; a fully empty layer has
    // coverage 0 and is skipped before that division.
    const float coverage = w * (1 - empty);
    if (coverage <= 0 || clips_.empty()) continue;
    binding_.begin();
    for (const LayerClip& c : clips_) binding_.add(*c.clip, c.localTime, c.weight / (1 - empty));
    binding_.finish(layerPose_);
    // Brings pose_ to the binding's current size, which is also the size of the mask, so the
    // loop's index fits both.
    pose_.resize(binding_.size());
    const std::vector<bool>& mask = maskOf(l);
    for (std::size_t s = 0; s < mask.size(); ++s) {
      if (!mask[s]) continue;
      pose_.position[s] = mathx::lerp(pose_.position[s], layerPose_.position[s], coverage);
      pose_.rotation[s] = mathx::slerp(pose_.rotation[s], layerPose_.rotation[s], coverage);
    }
  }
  binding_.apply(pose_, binding_.touched());
}

void Animator::dispatchEvents() {
  for (auto& l : layers_)
    for (const auto& [clip, event] : l->events()) ClipEventDispatch::send(object(), *clip, *event);
}

void Animator::rootMotion(float step) {
  Vec3 velocity(0);
  float turn = 0;
  layers_.front()->rootMotion(params_, velocity, turn);
  // Only the first layer moves the object. Its velocity is in the object's own space and is turned
  // into world space with the rotation held before this step's turn.
  deltaPosition_ = transform().rotation() * (velocity * step);
  deltaRotation_ = mathx::angleAxis(turn * step, kUp);

  bool handled = false;
  // The call stands before the || so that every live behaviour gets it, even after one has
  // returned true. A single true is enough to suppress the built-in motion.
  for (Behaviour* b : LiveBehaviours(object())) handled = b->dispatchRootMotion() || handled;
  if (!handled && applyRootMotion) applyBuiltinRootMotion();
}

void Animator::inverseKinematics() {
  // Layers with an IK pass run in order on the bones samplePose has just written, each solving on
  // top of the one before.
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    if (!layers_[l]->def().ikPass) continue;
    ik_.clear();
    ikLayer_ = static_cast<int>(l);
    for (Behaviour* b : LiveBehaviours(object())) b->onIK(ikLayer_);
    solveIK();
  }
  ikLayer_ = -1;
}

// Bones that IK writes are fetched through here, so that the binding is told of them by drive.
Transform* Animator::ikBone(HumanBone bone) {
  Transform* t = getBoneTransform(bone);
  if (t) binding_.drive(binding_.slotOf(*t));
  return t;
}

// Order matters: fixed rotations first, then the look-at, which may turn the chest, and the limbs
// last, so that the turn does not carry placed hands off their goals.
void Animator::solveIK() {
  for (const auto& [bone, q] : ik_.boneLocalRotations)
    if (Transform* t = ikBone(bone)) t->setLocalRotation(q);
  if (ik_.lookAtWeight > 0)
    if (Transform* head = ikBone(HumanBone::Head)) IKSolver::lookAt(ik_.bodyWeight > 0 ? ikBone(HumanBone::Chest) : nullptr, *head, ik_);

  struct Limb {
    IKGoal goal;
    HumanBone upper, lower, end;
    float bend;  // +1: the middle joint points forward (knees), -1: backward (elbows)
  };
  static const Limb kLimbs[] = {
      {IKGoal::LeftHand, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, -1},
      {IKGoal::RightHand, HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand, -1},
      {IKGoal::LeftFoot, HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, 1},
      {IKGoal::RightFoot, HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, 1}};
  for (const Limb& limb : kLimbs) {
    const IKRequest::Goal& g = ik_.goals[static_cast<std::size_t>(limb.goal)];
    // A limb without any weight keeps its sampled pose, and its bones are not marked as driven.
    if (g.positionWeight <= 0 && g.rotationWeight <= 0) continue;
    Transform *a = ikBone(limb.upper), *b = ikBone(limb.lower), *c = ikBone(limb.end);
    if (a && b && c)
      IKSolver::twoBone(*a, *b, *c, g.position, g.positionWeight, g.rotation, g.rotationWeight,
                        transform().forward() * limb.bend);
  }
}

}  // namespace eng
