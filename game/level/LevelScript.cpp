/*
 * Drives a level's opening cutscenes as a chain. PlayCutScene activates the child at
 * currentCutScene and advances the index; that child's CutSceneScript waits out its duration, then
 * calls CutSceneEnd, which plays the next child or, past the last, tells the level controller and
 * fires the end events. A skip raises the static cutscenecheck and goes straight to that finish.
 * In bonus mode the first frame shows only the first caption and doesn't start the chain.
 */
#include "level/LevelScript.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "level/GameControllerScript.h"
#include "level/UIController.h"
#include "menus/LevelButtonScript.h"

ENG_COMPONENT(LevelScript);
ENG_OPERATION(LevelScript, PlayCutScene);
ENG_OPERATION(LevelScript, CutSceneEnd);
ENG_OPERATION(LevelScript, cutssceneendd);
ENG_OPERATION(LevelScript, bonuscutended);
ENG_OPERATION(LevelScript, SetPlayerPosition);
ENG_COMPONENT(CutSceneScript);
ENG_OPERATION(CutSceneScript, DisableGameObject);

void LevelScript::fields(eng::FieldVisitor& v) {
  v("GCS", GCS);
  v("CutScenesParent", CutScenesParent);
  v("currentCutScene", currentCutScene);
  v("OnLevelStartEvents", OnLevelStartEvents);
  v("CutSceneEndEvents", CutSceneEndEvents);
}

void LevelScript::showCaption(int child) {
  if (!CutScenesParent || !GCS || !GCS->UIC || !GCS->UIC->CutSceneText) return;
  eng::Transform* c = CutScenesParent->child(child);
  auto* cut = c ? c->object().getComponent<CutSceneScript>() : nullptr;
  if (cut) GCS->UIC->CutSceneText->text = cut->Description;
}

void LevelScript::onFirstFrame() {
  cutscenecheck = false;
  OnLevelStartEvents.invoke();
  if (LevelButtonScript::bonusLvlInt != 1)
    PlayCutScene();
  else
    showCaption(0);
}

void LevelScript::PlayCutScene() {
  if (!CutScenesParent || CutScenesParent->childCount() == 0) {
    // With nothing to play the intro finishes at once; after a skip, that has already happened.
    if (!cutscenecheck) CutSceneEnd();
    return;
  }
  if (GCS) GCS->OnCutSceneStart();
  if (eng::Transform* c = CutScenesParent->child(currentCutScene)) {
    const int playing = currentCutScene;
    c->object().setActive(true);
    showCaption(playing);
    ++currentCutScene;
  } else {
    eng::log::errorf("LevelScript: no cutscene {} under \"{}\"", currentCutScene, CutScenesParent->object().name);
  }
}

void LevelScript::CutSceneEnd() {
  eng::log::info("CutSceneEnd");
  const int count = CutScenesParent ? CutScenesParent->childCount() : 0;
  // The index already points past the cutscene that ended: with two children, the first end sees 1
  // and plays on, the second sees 2 and finishes.
  if (currentCutScene >= count) {
    if (GCS) GCS->OnCutScenesFinish();
    CutSceneEndEvents.invoke();
  } else if (!cutscenecheck) {
    PlayCutScene();
  }
}

void LevelScript::cutssceneendd() {
  // Raised before the finish so that a CutSceneEnd arriving later cannot start another cutscene.
  cutscenecheck = true;
  if (CutScenesParent) CutScenesParent->object().setActive(false);
  if (GCS) GCS->OnCutScenesFinish();
  CutSceneEndEvents.invoke();
}

void LevelScript::bonuscutended() {
  if (LevelButtonScript::bonusLvlInt == 1 && GCS) GCS->spawnZombiesCont();
}

void LevelScript::SetPlayerPosition(eng::Transform* t) {
  if (t && GCS && GCS->Player) GCS->Player->setPosition(t->position());
}

void CutSceneScript::fields(eng::FieldVisitor& v) {
  v("LS", LS);
  v("Description", Description);
  v("CutSceneDuration", CutSceneDuration);
  v("ExtraEvents", ExtraEvents);
  v("OnCutSceneStartEvents", OnCutSceneStartEvents);
  v("OnCutSceneEndEvents", OnCutSceneEndEvents);
}

void CutSceneScript::onEnabled() {
  LS.reset(object().getComponentInParent<LevelScript>());
  OnCutSceneStartEvents.invoke();
  invoke("DisableGameObject", CutSceneDuration, [this] { DisableGameObject(); });
}

void CutSceneScript::onFirstFrame() {
  // Each extra event waits in its own routine, so the delays run side by side: waits of 1 and 3
  // fire after one and three seconds, not one and four.
  for (auto& e : ExtraEvents) startRoutine(MyFunction(e.DoThis, e.waitTime), "MyFunction");
}

eng::Routine CutSceneScript::MyFunction(const eng::EventList& events, float delayTime) {
  co_await eng::seconds(delayTime);
  events.invoke();
  eng::log::info("Scream here");
}

void CutSceneScript::DisableGameObject() {
  // Runs before this object is switched off, so the next cutscene is activated before this one's
  // end events fire.
  if (LS) LS->CutSceneEnd();
  object().setActive(false);
}

void CutSceneScript::onDisabled() { OnCutSceneEndEvents.invoke(); }
