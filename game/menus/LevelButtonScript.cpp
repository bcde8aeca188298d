/*
 * Passes a pressed button's level number to the main menu controller and numbers the buttons by
 * their place under the parent. The bonus flag is static, so all buttons share one value.
 */
#include "menus/LevelButtonScript.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuControllerScript.h"

ENG_COMPONENT(LevelButtonScript);
ENG_OPERATION(LevelButtonScript, OnClick);
ENG_OPERATION(LevelButtonScript, BonusLevelFun);
ENG_COMPONENT(SetLevelNumbers);

void LevelButtonScript::fields(eng::FieldVisitor& v) {
  v("MMCS", MMCS);
  v("LevelNumber", LevelNumber);
  v("StarImage", StarImage);
  v("UpperPortionImage", UpperPortionImage);
  v("LowerPortionImage", LowerPortionImage);
  v("LevelNumberText", LevelNumberText);
  v("Selected", Selected);
}

// Each button's first frame clears the shared flag, so an earlier bonus choice does not carry
// over.
void LevelButtonScript::onFirstFrame() { bonusLvlInt = 0; }

void LevelButtonScript::OnClick() {
  if (MMCS) MMCS->OnClickSelectLevel(LevelNumber);
}

void LevelButtonScript::BonusLevelFun(int value) { bonusLvlInt = value; }

void SetLevelNumbers::onFirstFrame() {
  const int count = transform().childCount();
  // A child without LevelButtonScript still uses up a number: button, spacer, button gives 0 and
  // 2.
  for (int k = 0; k < count; ++k)
    if (auto* b = transform().child(k)->object().getComponent<LevelButtonScript>()) b->LevelNumber = k;
}
