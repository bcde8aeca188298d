#pragma once
// The menu's data about one gun model: name, description, unlock id and price (nothing in a
// level reads it).
#include <string>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/SceneObject.h"

class WeaponHelperScript : public eng::Behaviour {
 public:
  /// The object of the menu controller (MainMenuControllerScript) that shows this gun.
  eng::Ref<eng::SceneObject> MMCS;
  bool isFree = false;
  std::string WeaponName;
  std::string WeaponDescription;
  /// The number in the gun's unlock key ("Weapon" + WeaponID).
  int WeaponID = 0;
  /// Price in coins.
  int WeaponPrice = 0;

  void fields(eng::FieldVisitor& v) override;
};
