/*
 * Gathers targets each frame and, when fire is held and an attack is allowed, starts a swing whose
 * damage a routine deals later. onFrame collects the targets, updates the attack timing and calls
 * Attack; PrepareForAttack waits for the moment of impact and calls ApplyDamage, which uses up the
 * targets gathered by then. Until the delayed start-up has set the controller, onFrame does
 * nothing.
 */
#include "weapons/WeaponMelee.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"
#include "weapons/HitReceivers.h"
#include "weapons/WeaponProceduralVantor.h"
#include "weapons/gc_AmmoManager.h"

ENG_COMPONENT(WeaponMelee);
ENG_OPERATION(WeaponMelee, Attack);
ENG_OPERATION(WeaponMelee, ApplyDamage);

namespace {
/// Where a hit effect goes: the head bone of an animated character, else the target itself.
eng::Transform& effectAnchor(eng::SceneObject& target) {
  if (const auto* animator = target.getComponent<eng::Animator>())
    if (eng::Transform* head = animator->getBoneTransform(eng::HumanBone::Head)) return *head;
  return target.transform();
}
}  // namespace

void WeaponMelee::fields(eng::FieldVisitor& v) {
  v("WeaponName", WeaponName);
  v("Weapon_ID", Weapon_ID);
  v("isAvailable", isAvailable);
  v("_MeleeAttack", _MeleeAttack);
  v("_MeleeAnimations", _MeleeAnimations);
  v("_MeleeAttackRange", _MeleeAttackRange);
  v("_MeleeHitParticles", _MeleeHitParticles);
  v("recoilProperties", recoilProperties);
  v("_controller", _controller);
  v("tabCount", tabCount);
}

void WeaponMelee::onFirstFrame() { startRoutine(startUp(), "Start"); }

eng::Routine WeaponMelee::startUp() {
  // The controller is set only after this wait, and the parts are initialized in the same step
  // with no further wait, so onFrame cannot reach them half prepared.
  co_await eng::endOfFrame();
  _controller = VantorFPSController::Instance;
  _MeleeAttack.Initialize();
  _MeleeAttackRange.Initialize(_controller.get());
  _MeleeAnimations.Initialize(*this);
  recoilProperties.Initialize(object(), nullptr, object().getComponent<WeaponProceduralVantor>());
}

void WeaponMelee::onFrame() {
  const VantorFPSController* controller = _controller.get();
  if (!controller) return;
  _MeleeAttackRange.SearchAttackTargets();
  recoilProperties.returnToRot_Melee();
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
  _MeleeAttack.canWeAttack(controller->Inputs.inventoryInput, ammo && ammo->isEquipping, eng::time().delta());
  if (controller->Inputs.shootInput && _MeleeAttack.canAttack) Attack();
}

void WeaponMelee::Attack() {
  if (!_MeleeAnimations.isAnimated) return;
  _MeleeAttack.attackTimer = 0;
  _MeleeAttack.canAttack = false;
  _MeleeAnimations.PlayAttackAnimation();
  startRoutine(PrepareForAttack(), "PrepareForAttack");
}

eng::Routine WeaponMelee::PrepareForAttack() {
  float elapsed = 0;
  while (elapsed < _MeleeAnimations.currentClipLength) {
    // With a clip of 1 s, an impact time of 0.3 s and frames of 0.25 s, the test fails at 0 and
    // 0.25 and the damage falls at 0.5; hasAttacked then stops later frames from repeating it.
    if (elapsed >= _MeleeAnimations.currentAttackStartTime && !_MeleeAttack.hasAttacked) ApplyDamage();
    elapsed += eng::time().delta();
    co_await eng::nextFrame();
  }
}

void WeaponMelee::ApplyDamage() {
  // Set before the empty check, so a swing that meets nobody at its impact is spent and cannot hit
  // someone who steps in later.
  _MeleeAttack.hasAttacked = true;
  if (_MeleeAttackRange.visibleTargets.empty()) return;
  // Receivers may kill and remove targets; the list is taken first so none is hit twice.
  const auto targets = std::move(_MeleeAttackRange.visibleTargets);
  // A moved-from container has no guaranteed content, so it is emptied explicitly.
  _MeleeAttackRange.visibleTargets.clear();
  eng::SceneObject* player = _controller ? &_controller->object() : nullptr;
  for (const eng::Ref<eng::SceneObject>& ref : targets) {
    eng::SceneObject* target = ref.get();
    // An earlier hit in this loop may have destroyed this target.
    if (!target) continue;
    const Hit hit{.damage = _MeleeAttack.RollDamage(), .shooter = player, .kind = HitKind::Melee,
                  .point = effectAnchor(*target).position()};
    HitReceivers::Deliver(*target, hit);
    _MeleeHitParticles.SpawnParticleAtTarget(effectAnchor(*target), target->tag);
  }
}
