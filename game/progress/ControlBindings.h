#pragma once
// The player's own keys and gamepad controls, kept in the preference store (the player's data
// folder) and laid over the project's named inputs, so every reader of an input answers to the
// new control from the next frame on and the old one is free.
#include <string>
#include <vector>

#include "engine/input/BindingOverrides.h"

namespace ControlBindings {

/// One rebindable control: a named input and which of its parts (keys of a side, or gamepad).
struct Slot {
  std::string input;
  eng::BindingPart part = eng::BindingPart::Positive;
};

/// What a rebinding did: the slot that had the control before (-1: none) now has `given` (the
/// first control the rebound slot had; empty when it had none, and the other slot lost it).
struct Rebound {
  int takenFrom = -1;
  std::string given;
};

/// The store key holding every override.
inline constexpr const char* kStoreKey = "controls.bindings";

/// Lays the saved overrides over the project's inputs (at start; rebind and reset do it too).
void apply();
/// The controls the slot answers to now, the first one shown as its binding.
std::vector<std::string> controls(const Slot& slot);
/// Makes `control` the slot's first control. When another slot of `slots` of the same kind
/// (keys, or gamepad) already answers to it, the two swap: that slot gets the control the rebound
/// slot had first. Saves and applies at once.
Rebound rebind(const Slot& slot, const std::string& control, const std::vector<Slot>& slots);
/// Forgets every override: the project's controls hold again.
void reset();

/// A settings screen waits for the control to bind (captureStarted) or stopped waiting
/// (captureEnded). While it waits, and in the frame it stopped, the keys it reads (Escape) are
/// its own: nothing else acts on them.
void captureStarted();
void captureEnded();
bool captureBusy();

}  // namespace ControlBindings
