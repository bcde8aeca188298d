#pragma once
// The scene-wide owner of the weapon in hand: which weapon is current, that firearm's magazine
// and reserve counts on the heads-up display, reloads, and the flags that block firing, switching
// and reloading while a reload, an equip motion or a throw runs.
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
}  // namespace eng
struct Shoot;
class WeaponShooter;

class gc_AmmoManager : public eng::Behaviour {
 public:
  static inline eng::Ref<gc_AmmoManager> Instance;

  /// The current firearm's shooting record (null until a firearm was made current, or once it
  /// is gone); the counts are written back into it.
  Shoot* currentWeaponShooterProperties() const;
  eng::Ref<eng::Image> currentWeaponImage;
  eng::Ref<eng::Text> currentWeaponCurrentAmmoText;
  eng::Ref<eng::Text> currentWeaponTotalAmmoText;
  /// The mark between the two counts; hidden with them for a blade.
  eng::Ref<eng::Text> currentWeaponAmmoSeparator;
  eng::Ref<eng::CanvasGroup> WeaponHUD;
  /// The weapon in hand; none before the first weapon is made current.
  eng::Ref<eng::SceneObject> _currentWeapon;
  int currentWeaponCurrentAmmo = 0;
  int currentWeaponCapacity = 0;
  int currentWeaponTotalAmmo = 0;
  bool isReloading = false;
  bool isEquipping = false;
  bool isThrowing = false;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFrame() override;

  /// Makes `currentWeapon` the weapon in hand and shows `UIIcon` and its counts.
  void Initialize(eng::SceneObject& currentWeapon, const eng::AssetRef<eng::Sprite>& UIIcon);
  /// Plays the reload sound and starts the reload motion; the magazine refills when it ends.
  void ReloadCurrentWeapon();
  /// Refills the magazine from the reserve; returns the new magazine count.
  int ReloadAmmo();
  /// The magazine count after taking what the reserve can give.
  int GetCurrentAmmo();
  /// One shot: the magazine count after it (unchanged while infinite ammunition is active).
  int ReduceAmmo();
  void SetAmmoUI();

  /// An equip motion starts or ends (see EquipMotionHold); isEquipping is set while any runs.
  void beginEquipMotion();
  void endEquipMotion();

 private:
  bool currentIsFirearm() const;
  eng::Ref<WeaponShooter> currentShooter_;
  int equipMotions_ = 0;
};
