#pragma once
// Plays a level layout's chain of cutscenes with their captions, and offers a skip.
#include <string>
#include <vector>

#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class GameControllerScript;

class LevelScript : public eng::Behaviour {
 public:
  /// Raised by a skip, so that no further cutscene starts; lowered by the next layout's start.
  static inline bool cutscenecheck = false;

  eng::Ref<GameControllerScript> GCS;
  eng::Ref<eng::Transform> CutScenesParent;
  int currentCutScene = 0;
  eng::EventList OnLevelStartEvents;
  eng::EventList CutSceneEndEvents;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void PlayCutScene();
  void CutSceneEnd();
  void cutssceneendd();
  void bonuscutended();
  void SetPlayerPosition(eng::Transform* t);

 private:
  void showCaption(int child);
};

/// One timed extra event of a cutscene.
struct CutSceneHelperScript {
  std::string EventName;
  float waitTime = 0;
  eng::EventList DoThis;
  void fields(eng::FieldVisitor& v) {
    v("EventName", EventName);
    v("waitTime", waitTime);
    v("DoThis", DoThis);
  }
};

/// One cutscene: lasts CutSceneDuration seconds and fires its events.
class CutSceneScript : public eng::Behaviour {
 public:
  eng::Ref<LevelScript> LS;
  std::string Description;
  float CutSceneDuration = 0;
  std::vector<CutSceneHelperScript> ExtraEvents;
  eng::EventList OnCutSceneStartEvents;
  eng::EventList OnCutSceneEndEvents;

  void fields(eng::FieldVisitor& v) override;
  void onEnabled() override;
  void onFirstFrame() override;
  void onDisabled() override;
  void DisableGameObject();
  eng::Routine MyFunction(const eng::EventList& events, float delayTime);
};
