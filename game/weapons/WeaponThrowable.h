#pragma once
// The first-person throwing arm of one kind of throwable: it puts the weapon in hand away, plays
// the throw with the item shown in the hand, and brings the weapon back.
#include <string>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class ClipPlayer;
}

class WeaponThrowable : public eng::Behaviour {
 public:
  std::string ItemName;
  eng::Ref<eng::SceneObject> WeaponObject;
  /// The item shown in the hand until it leaves it.
  eng::Ref<eng::SceneObject> ItemRenderer;
  eng::Ref<eng::ClipPlayer> _Animation;
  std::string throwAnimation = "Generic-Throw";
  float AnimationSpeed = 1;
  /// Seconds from the start of the throw to the moment the item leaves the hand.
  float AnimationNormalizedTime = 0.5f;
  bool isThrowing = false;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onDisabled() override;
  /// Starts the throw unless one runs.
  void Throw();
  eng::Routine ThrowRoutine();

 private:
  /// Ends a throw: the flags clear and the weapon put away comes back.
  void finish();
  int putAwayWeapon_ = -1;
};
