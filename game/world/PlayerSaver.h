#pragma once
// The player's saved state: position, health, the carried weapons with their ammunition and the
// carried throwables, written as one JSON text under a slot's key and restored when a scene with
// a saver starts after a slot was saved or loaded. The save point the game resumes at then
// replays the events of what happened before it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "weapons/Throwables.h"
#include "weapons/WeaponClassification.h"

class SaveComponentsHelper;

class PlayerSaver : public eng::Behaviour {
 public:
  std::string SlotKey;
  int PlayerCurrentHealth = 0;
  eng::Vec3 PlayerPosition{0};
  std::vector<WeaponClassification> PlayerWeapons;
  std::vector<Throwables> PlayerThrowables;

  /// The saved fields, in the slot text's order.
  void fields(eng::FieldVisitor& v) override;
  /// Restores the slot "LastSavedKey" names, when there is one (a new game otherwise).
  void onEnabled() override;
  void onTriggerEnter(eng::Collider& other) override;

  /// Restores from SlotKey whatever "LastSavedKey" says; false when the slot is missing, damaged
  /// or saved in another scene (nothing then changes).
  bool SetPlayerData();
  /// Saves into slot `_sKey` as one store transaction; false (with the reason logged) while the
  /// player is dead or the level has ended, or when the store refused the write.
  bool SavePlayerData(std::string_view _sKey);
  /// Whether a save point's resume events are still owed.
  bool resumePending() const { return InvokeOnResumeEvent; }

 private:
  bool InvokeOnResumeEvent = false;
  eng::Ref<SaveComponentsHelper> _saveComponentsHelper;
};
