#include "zombies/ZombieHead.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "level/GameControllerScript.h"
#include "zombies/ZombieConventions.h"

ENG_COMPONENT(ZombieHead);
ENG_OPERATION(ZombieHead, OnHeadShot);
ENG_OPERATION(ZombieHead, ResetCollider);

void ZombieHead::fields(eng::FieldVisitor& v) {
  v("Head", Head);
  v("isDogHead", isDogHead);
}

void ZombieHead::onFirstFrame() {
  GCS.reset(zombies::levelController(scene()));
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
