#pragma once
// The weapons the player carries (children of the weapon camera, one shown at a time): prepares
// them when the level starts, raises the first one, and switches between available weapons with
// the lowering and raising motions.
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Listed.h"
#include "weapons/WeaponClassification.h"

class WeaponProceduralVantor;
struct RecoilSpring;

class WeaponHandler : public eng::Behaviour, public eng::Listed<WeaponHandler> {
 public:
  /// The carried weapons in switching order.
  std::vector<WeaponClassification> Weapons;
  /// The weapon being left and the weapon being switched to.
  int currentWeapon_ID = 0;
  int nextWeapon_ID = 0;
  /// The scroll axis read this frame.
  float scrollWheelInput = 0;

  /// Seconds after wake before the list is prepared.
  static constexpr double kPrepareDelay = 0.1;
  /// Seconds before the first weapon is made current, then before it is raised.
  static constexpr double kFirstEquipDelay = 0.2;
  static constexpr double kFirstRaiseDelay = 0.5;
  /// Further entries tried past an unavailable one when switching.
  static constexpr int kMaxSwitchSearch = 20;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;
  void onFrame() override;

  /// Prepares the list at wake (names, availability, ids, upgrades, ammunition, placement, lowered).
  eng::Routine AwakeCoroutine();
  /// After 0.2 s makes entry 0 current and raises it 0.5 s later; other Parts start it again.
  eng::Routine FirstEquipRoutine();
  /// Re-prepares the list after an entry was added; hides the new weapons, not the one in hand.
  void OnWeaponAdded();
  void EquipWeapon(int from_Weapon_ID, int to_Weapon_ID);
  /// Lowers `from`, waits its equip duration, then raises `to`.
  eng::Routine EquipWeaponCoroutine(int from_Weapon_ID, int to_Weapon_ID);
  /// Waits 0.5 s and raises entry 0.
  eng::Routine EquipFirstWeapon(eng::Vec3 _weaponPos, eng::Vec3 _weaponRot);
  void TryEquipNextWeapon();
  void TryEquipPreviousWeapon();
  /// Lowers and hides entry `id` without switching.
  void UnequipCurrentWeapon(int id);
  /// Makes entry `id` current and raises it without lowering anything.
  void EquipCurrentWeapon(int id);
  /// Index of the entry holding `weapon`; 0 when none does.
  int GetWeaponID(const eng::SceneObject* weapon) const;

 private:
  enum class Preparation { Wake, Added };
  void prepareEntry(std::size_t i, Preparation how);
  /// Index of the ammunition manager's current weapon, read from its weapon behaviour.
  int currentIndex() const;
  /// The next available index stepping by `step` (+1 or -1) from `from`, as the switch rule logs it.
  int searchAvailable(int from, int step) const;
  int wrap(int i) const;
  bool valid(int i) const { return i >= 0 && i < static_cast<int>(Weapons.size()); }
  void ironSightToHip();
  void placeForRaise(WeaponClassification& entry);
  void raise(WeaponClassification& entry);
  eng::RoutineId lower(WeaponClassification& entry);
  static WeaponProceduralVantor* motionOf(const WeaponClassification& entry);
  static RecoilSpring* recoilOf(const WeaponClassification& entry);
};
