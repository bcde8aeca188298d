/*
 * Runs a state machine that uses a stored power-up through the inventory screen, one action per
 * call. While step() returns true the caller keeps the pilot off the inputs; wantedSlot() decides
 * both whether to start and what to tap.
 */
#include "app/BotMedic.h"

#include "engine/input/Input.h"
#include "items/Inventory.h"
#include "items/PowerupsManager.h"

namespace zedline {

namespace {
constexpr std::string_view kPowerupsTab = "PowerupsButton";

bool screenOpen() {
  const Inventory* inventory = Inventory::Instance.get();
  return inventory && inventory->inventoryIsOpen;
}

// The slot worth tapping: a health kit, else an invincibility not already running.
const char* wantedSlot() {
  const PowerupsManager* powerups = PowerupsManager::Instance.get();
  if (!powerups) return nullptr;
  if (powerups->_HealthKit.powerupCount > 0) return "Healthkit";
  if (powerups->_Invincibility.powerupCount > 0 && !powerups->_Invincibility.isActive) return "Invincibility";
  return nullptr;
}
}  // namespace

bool BotMedic::step(const BotView& v, eng::Input& input, const Tap& tap) {
  switch (step_) {
    case Step::Idle:
      // With healBelow at 40, health 39 starts the sequence and 40 does not. An open screen blocks
      // it, since the same key also closes it.
      if (!v.playerActive || v.health <= 0 || v.health >= healBelow || !wantedSlot() || screenOpen() || v.reloading)
        return false;
      input.setKey(eng::Key::Tab, true);
      step_ = Step::OpenPressed;
      return true;
    case Step::OpenPressed:
      input.setKey(eng::Key::Tab, false);
      step_ = Step::Opened;
      return true;
    case Step::Opened:
      // The screen may stay shut (a level end on its way): nothing to tap then.
      if (!screenOpen()) {
        step_ = Step::Idle;
        return false;
      }
      // After a tap that lands, AutoplayBot spends the next frame releasing the mouse, so
      // PageTapped runs one frame later.
      tap(std::string(kPowerupsTab));
      step_ = Step::PageTapped;
      return true;
    case Step::PageTapped:
      // Chosen afresh; with nothing left to tap, the sequence still goes on to close the screen.
      if (const char* slot = wantedSlot()) tap(slot);
      step_ = Step::SlotTapped;
      return true;
    case Step::SlotTapped:
      input.setKey(eng::Key::Tab, true);
      step_ = Step::ClosePressed;
      return true;
    case Step::ClosePressed:
      input.setKey(eng::Key::Tab, false);
      step_ = Step::Idle;
      return true;
  }
  return false;
}

}  // namespace zedline
