#pragma once
// An on/off widget: a click flips isOn; onValueChanged receives the new value (bool). The
// graphic (a check mark) shows while it is on.
#include "engine/data/EventList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Graphic;

class Toggle : public Selectable {
 public:
  /// Shown while on.
  Ref<Graphic> graphic;
  EventList onValueChanged;

  bool isOn() const { return isOn_; }
  /// Sets the value; onValueChanged runs when it changes.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  bool wantsPointer(PointerEventType t) const override;
  void onPointerClick(const PointerEvent& e) override;
  void onWake() override;
  void fields(FieldVisitor& v) override;

 private:
  void showGraphic();
  bool isOn_ = true;
};

}  // namespace eng
