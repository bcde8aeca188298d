#pragma once
// The main menu's quit dialog: the back or quit button opens it, No closes it, Yes saves and quits.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class ExitPannel : public eng::Behaviour {
 public:
  /// Times the dialog was opened.
  int countffff = 0;
  /// The dialog panel.
  eng::Ref<eng::SceneObject> ExitPanel;

  void fields(eng::FieldVisitor& v) override;
  void OnExitClick();
  void No();
  /// Makes every saved value durable, then asks the game to quit after this frame.
  void Yes();
};
