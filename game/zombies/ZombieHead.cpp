#include "zombies/ZombieHead.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "level/GameControllerScript.h"
#include "zombies/ZombieConventions.h"
#include "weapons/BulletHits.h"
#include "weapons/HitReceivers.h"
#include "weapons/HealthScript.h"
#include "zombies/MorviZombieStateManager.h"

ENG_COMPONENT(ZombieHead);
ENG_OPERATION(ZombieHead, OnHeadShot);
ENG_OPERATION(ZombieHead, ResetCollider);

void ZombieHead::fields(eng::FieldVisitor& v) {
  v("Head", Head);
  v("isDogHead", isDogHead);
}

void ZombieHead::onFirstFrame() {
  GCS.reset(GameControllerScript::ForScene(scene()));
  invoke("ResetCollider", kResetColliderDelay, [this] { ResetCollider(); });
}

void ZombieHead::ResetCollider() {
  if (auto* collider = object().getComponent<eng::Collider>()) collider->setEnabled(true);
}

void ZombieHead::OnHeadShot() {
  eng::log::info("OnHeadShot");
  if (eng::SceneObject* head = Head.get()) {
    head->setActive(false);
    if (eng::prefs().getInt("BounsRound", 0) == 1 && GCS) GCS->instantiatetext();
  } else {
    eng::log::info("Head is null");
  }
  if (GameControllerScript* gcs = GCS.get()) gcs->OnHeadShot();
}

namespace {

// A head shot takes a flat damage whatever the weapon: a zombie's own health, or a dog's
// HealthScript.
bool takeHeadShot(eng::SceneObject& target, const Hit& hit) {
  auto* head = target.getComponent<ZombieHead>();
  if (!head) return false;
  // A blade finds the head among the zombie's colliders but cuts the body, which takes its own
  // hit; a blast knocks the head loose for the ragdoll and leaves the damage to the body too.
  if (hit.kind == HitKind::Melee) return true;
  if (hit.kind == HitKind::Blast) {
    if (auto* collider = target.getComponent<eng::Collider>()) collider->setEnabled(false);
    if (auto* body = target.getComponent<eng::RigidBody>()) body->setKinematic(true);
    return true;
  }
  head->OnHeadShot();
  if (!head->isDogHead) {
    if (auto* zombie = target.getComponentInParent<MorviZombieStateManager>())
      zombie->ZombieHealthStats.onDamage(BulletHits::kHeadShotDamage);
    else
      eng::log::warnOnce("hit: an object tagged \"MorviZombie\" was hit but carries no MorviZombieStateManager above its head");
  } else if (auto* dog = target.getComponentInParent<HealthScript>()) {
    dog->DecreaseHealth(BulletHits::kHeadShotDamage);
  } else {
    eng::log::warnOnce("hit: an object tagged \"MorviZombie\" was hit but carries no HealthScript above its dog head");
  }
  return true;
}

bool isHead(const eng::SceneObject& o) { return o.getComponent<ZombieHead>() != nullptr; }

}  // namespace

ZED_HIT_RECEIVER({.name = "ZombieHead", .tag = "MorviZombie", .order = 10, .receive = &takeHeadShot, .isAutoFireTarget = &isHead});
