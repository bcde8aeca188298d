#pragma once
// A level button of the main menu; its static bonus flag is read by the level.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class MainMenuControllerScript;

class LevelButtonScript : public eng::Behaviour {
 public:
  /// 1 = play the selected level as a timed bonus level.
  static inline int bonusLvlInt = 0;

  eng::Ref<MainMenuControllerScript> MMCS;
  int LevelNumber = 0;
  eng::Ref<eng::Image> StarImage;
  eng::Ref<eng::Image> UpperPortionImage;
  /// The lock overlay, shown while the level is locked.
  eng::Ref<eng::Image> LowerPortionImage;
  eng::Ref<eng::Text> LevelNumberText;
  eng::Ref<eng::SceneObject> Selected;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void OnClick();
  void BonusLevelFun(int value);
};

/// On the parent of the level buttons: numbers them 0, 1, 2... in child order.
class SetLevelNumbers : public eng::Behaviour {
 public:
  void onFirstFrame() override;
};
