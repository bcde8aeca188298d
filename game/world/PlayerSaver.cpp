/*
 * Stores the player's health, position, weapons and throwables as JSON in a preferences slot and
 * puts them back when the component is enabled. onEnabled picks the last saved slot and calls
 * SetPlayerData, which parses the text, fills this component's fields and then pushes them to the
 * weapon, throwable and controller components. SavePlayerData goes the other way, so the fields
 * act as a buffer between components and slot. A successful restore also arms InvokeOnResumeEvent,
 * which the next SaveTrigger entered uses up.
 */
#include "world/PlayerSaver.h"

#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "level/GameControllerScript.h"
#include "level/SaveComponentsHelper.h"
#include "progress/SaveSlotKeys.h"
#include "player/VantorFPSController.h"
#include "weapons/ThrowablesHandler.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponShooter.h"
#include "world/SaveTrigger.h"

ENG_COMPONENT(PlayerSaver);
ENG_OPERATION(PlayerSaver, SetPlayerData);
ENG_OPERATION(PlayerSaver, SavePlayerData);

namespace {

// The slot text's fields, for the saver and for the scratch copy a restore reads into first.
template <class R>
void slotFields(R& r, eng::FieldVisitor& v) {
  // Saver and scratch copy both visit this one list, so a save writes the same names that a
  // restore reads.
  v("SlotKey", r.SlotKey);
  v("PlayerCurrentHealth", r.PlayerCurrentHealth);
  v("PlayerPosition", r.PlayerPosition);
  v("PlayerWeapons", r.PlayerWeapons);
  v("PlayerThrowables", r.PlayerThrowables);
}

// A field added to slotFields needs a member of the same name here, because the template is used
// with both types.
struct SlotText {
  std::string SlotKey;
  int PlayerCurrentHealth = 0;
  eng::Vec3 PlayerPosition{0};
  std::vector<WeaponClassification> PlayerWeapons;
  std::vector<Throwables> PlayerThrowables;
  void fields(eng::FieldVisitor& v) { slotFields(*this, v); }
};

}  // namespace

void PlayerSaver::fields(eng::FieldVisitor& v) { slotFields(*this, v); }

void PlayerSaver::onEnabled() {
  // Looked up before the restore, because SetPlayerData needs the helper to turn saved names into
  // weapon objects.
  _saveComponentsHelper.reset(scene().findObjectOfType<SaveComponentsHelper>(true));
  if (!eng::prefs().hasKey(saveslots::kLastSavedKey)) return;  // a new game
  SlotKey = eng::prefs().getString(saveslots::kLastSavedKey);
  // The pointer to the last slot can outlive the slot's text; the level then keeps the player as
  // placed.
  if (!eng::prefs().hasKey(SlotKey)) return;
  SetPlayerData();
}

bool PlayerSaver::SetPlayerData() {
  eng::Prefs& p = eng::prefs();
  const std::string saved = p.getString(SlotKey);
  const std::string savedIn = p.getString(SlotKey + saveslots::kLoadedSceneSuffix);
  const std::string here = eng::SceneManager::get().activeSceneName();
  // The check needs both names, so a slot without a stored scene is still loaded.
  if (!savedIn.empty() && !here.empty() && savedIn != here) {
    eng::log::warn("PlayerSaver: slot \"" + SlotKey + "\" was saved in \"" + savedIn + "\", not here in \"" + here +
                   "\"; the level starts fresh");
    return false;
  }
  // Read into a copy first: a damaged text leaves the player as the level made it.
  SlotText loaded;
  if (!eng::json::overwrite(saved, loaded)) {
    eng::log::warn("PlayerSaver: slot \"" + SlotKey + "\" is damaged; the level starts fresh");
    return false;
  }
  eng::log::info("Data Retrieved from Key : " + SlotKey);
  const std::string key = SlotKey;
  // A text without its own key keeps the one it was read under, so SlotKey never ends up empty
  // because of the loaded text.
  SlotKey = loaded.SlotKey.empty() ? key : loaded.SlotKey;
  PlayerCurrentHealth = loaded.PlayerCurrentHealth;
  PlayerPosition = loaded.PlayerPosition;
  PlayerWeapons = loaded.PlayerWeapons;
  PlayerThrowables = loaded.PlayerThrowables;

  transform().setPosition(PlayerPosition);
  SaveComponentsHelper* helper = _saveComponentsHelper.get();
  if (auto* handler = object().getComponent<WeaponHandler>()) {
    for (WeaponClassification& entry : PlayerWeapons) {
      // The object reference is rebuilt for this scene from the saved name. An entry the helper
      // cannot resolve stays in the list with an empty reference.
      entry.WeaponObject.reset();
      if (!helper) continue;
      if (entry.WeaponType == WeaponType::Shooter) {
        if (WeaponShooter* gun = helper->ReturnShooterWeapon(entry.WeaponName)) {
          entry.WeaponObject.reset(&gun->object());
          // The counts live on the gun itself, so filling the entry alone would not restore the
          // ammunition.
          gun->shooterProperties.totalAmmo = entry.Ammo;
          gun->shooterProperties.currentAmmo = entry.CurrentAmmo;
        }
      } else if (entry.WeaponType == WeaponType::Melee) {
        if (WeaponMelee* blade = helper->ReturnMeleeWeapon(entry.WeaponName)) entry.WeaponObject.reset(&blade->object());
      }
    }
    // Handed over after the loop, so that the handler receives entries whose objects are already
    // resolved.
    handler->Weapons = PlayerWeapons;
  }
  if (auto* throwables = object().getComponent<ThrowablesHandler>()) {
    for (Throwables& t : PlayerThrowables) t.Throwable.reset(helper ? helper->ReturnThrowableWeapon(t.ItemName) : nullptr);
    throwables->AllThrowables = PlayerThrowables;
  }
  if (auto* player = object().getComponent<VantorFPSController>()) player->Health.currentHealth = PlayerCurrentHealth;
  InvokeOnResumeEvent = true;
  return true;
}

bool PlayerSaver::SavePlayerData(std::string_view _sKey) {
  auto* player = object().getComponent<VantorFPSController>();
  const GameControllerScript* level = GameControllerScript::ForScene(scene());
  // Refused before a field is touched: a slot written at zero health would bring back a dead
  // player.
  if ((player && player->Health.currentHealth <= 0) || (level && level->ending() != GameControllerScript::Ending::None)) {
    eng::log::warn("PlayerSaver: no save while the player is dead or the level has ended");
    return false;
  }
  SlotKey = std::string(_sKey);
  PlayerPosition = transform().position();
  // Cleared first, so that without a WeaponHandler the slot does not repeat weapons from an
  // earlier save or restore.
  PlayerWeapons.clear();
  if (auto* handler = object().getComponent<WeaponHandler>()) {
    PlayerWeapons = handler->Weapons;
    for (WeaponClassification& entry : PlayerWeapons) {
      eng::SceneObject* weapon = entry.WeaponObject.get();
      if (auto* gun = weapon ? weapon->getComponent<WeaponShooter>() : nullptr) {
        // The entry's own counts may lag behind the gun, so the live values are copied in before
        // writing.
        entry.Ammo = gun->shooterProperties.totalAmmo;
        entry.CurrentAmmo = gun->shooterProperties.currentAmmo;
        // Only entries whose object has a WeaponShooter get these zeroed; the others keep what the
        // handler held.
        entry.originalWeaponPosition = eng::Vec3(0);
        entry.originalWeaponRotation = eng::Vec3(0);
      }
    }
  }
  PlayerThrowables.clear();
  if (auto* throwables = object().getComponent<ThrowablesHandler>()) PlayerThrowables = throwables->AllThrowables;
  // Without a controller the previous value stays and is written again.
  if (player) PlayerCurrentHealth = player->Health.currentHealth;

  // The slot's text, its pointer and its scene land together, so a crash mid-save keeps the slot
  // as it was.
  const std::string text = eng::json::write(*this);
  const std::string sceneName = eng::SceneManager::get().activeSceneName();
  const bool saved = eng::prefs().transaction([&] {
    eng::prefs().setString(SlotKey, text);
    eng::prefs().setString(saveslots::kLastSavedKey, SlotKey);
    eng::prefs().setString(SlotKey + saveslots::kLoadedSceneSuffix, sceneName);
  });
  if (!saved) {
    eng::log::error("PlayerSaver: slot \"" + SlotKey + "\" could not be written; it keeps its old save");
    return false;
  }
  eng::prefs().flush();
  eng::log::info("Data Saved with key : " + SlotKey);
  return true;
}

void PlayerSaver::onTriggerEnter(eng::Collider& other) {
  // Only a SaveTrigger clears the flag; entering other colliders leaves it armed, and later save
  // triggers find it already used.
  if (!InvokeOnResumeEvent) return;
  if (auto* trigger = other.object().getComponent<SaveTrigger>()) {
    trigger->RunResumeEvents();
    InvokeOnResumeEvent = false;
  }
}
