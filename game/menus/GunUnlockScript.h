#pragma once
// The popup of the level-complete panel that hands out a weapon for reaching certain levels.
#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

/// What the popup shows for one weapon id.
struct GunInfo {
  std::string Name;
  eng::AssetRef<eng::Sprite> GunImage;
  void fields(eng::FieldVisitor& v);
};

class GunUnlockScript : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> GunImage;
  eng::Ref<eng::Text> GunNameText;
  /// Element id - 1 describes weapon id.
  std::vector<GunInfo> Guns;

  /// The level index that grants a weapon id: {level index, weapon id}.
  struct Milestone {
    int level;
    int weaponId;
  };
  static constexpr Milestone kMilestones[] = {{10, 2}, {12, 3}, {15, 4}, {18, 5}, {21, 6},
                                              {24, 7}, {28, 8}, {32, 9}, {35, 10}, {37, 11}};
  /// The weapon id granted for finishing `levelIndex`, 0 when none.
  static int milestoneWeapon(int levelIndex);

  void fields(eng::FieldVisitor& v) override;
  /// Makes the popup take input and shows it, then grants the level's weapon, if any.
  void UnlockGun();
  void UnlockWeapon(int WeaponID);
};
