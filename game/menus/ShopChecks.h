#pragma once
// Small helpers of the weapon shop's screens: price labels and lock checks that run when their
// screen is shown, and the tabs.
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Text;
}
class GunSelection;

/// Shows a weapon's price.
class checkprice : public eng::Behaviour {
 public:
  eng::Ref<GunSelection> GunSelectionPrince;
  eng::Ref<eng::Text> ShowPrice;
  int WeaponNo = 0;
  void fields(eng::FieldVisitor& v) override;
  void onEnabled() override;
};

/// Shows the price of a model of a weapon.
class checkpricePistol : public eng::Behaviour {
 public:
  eng::Ref<GunSelection> GunSelectionPrince;
  eng::Ref<eng::Text> ShowPrice;
  int GunNo = 0;
  int WeaponObjectNo = 0;
  void fields(eng::FieldVisitor& v) override;
  void onEnabled() override;
};

/// Shows the price of a skin of a model.
class checkpriceTexture : public eng::Behaviour {
 public:
  eng::Ref<GunSelection> GunSelectionPrince;
  eng::Ref<eng::Text> ShowPrice;
  int GunNo = 0;
  int WeaponObjectNo = 0;
  int TextureNo = 0;
  void fields(eng::FieldVisitor& v) override;
  void onEnabled() override;
};

/// Restores the locks of bought models when its screen is shown.
class CheckGunModelsUnlockStatus : public eng::Behaviour {
 public:
  eng::Ref<GunSelection> Gunselect;
  void fields(eng::FieldVisitor& v) override;
  void onEnabled() override;
};

/// Restores the locks of one model's bought skins when its screen is shown.
class CheckGunModelsTexures : public eng::Behaviour {
 public:
  eng::Ref<GunSelection> GunTextures;
  int Arrayindex = 0;
  int weaponindex = 0;
  void fields(eng::FieldVisitor& v) override;
  void onEnabled() override;
};

/// Tabs: shows one of its panels.
class NewGunSelection : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::SceneObject>> Weaponspannel;
  void fields(eng::FieldVisitor& v) override;
  void Showpannels(int id);
};
