/*
 * Declares a component that gathers the texts and objects of the level screen in one place. Its
 * own methods act only on HeadShot, FireButton, cutscene and Fireselection; the other references
 * are just registered in fields and stay public for other code to reach.
 */
#pragma once
// The level HUD's references and small button toggles.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Text;
}
class GameControllerScript;

class UIController : public eng::Behaviour {
 public:
  eng::Ref<GameControllerScript> GCS;
  eng::Ref<eng::Text> CutSceneText;
  eng::Ref<eng::SceneObject> HeadShot;
  eng::Ref<eng::SceneObject> FireButton;
  eng::Ref<eng::SceneObject> ThrowGrenadeBtn;
  eng::Ref<eng::Text> LevelNumber;
  eng::Ref<eng::Text> LevelNumber1;
  eng::Ref<eng::Text> ZombieCount;
  eng::Ref<eng::Text> ZombieCount1;
  eng::Ref<eng::SceneObject> cutscene;
  eng::Ref<eng::SceneObject> Fireselection;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void ShowHeadShot();
  void SetFireButtons(bool newVal);
  void shownormalbanner();
};
