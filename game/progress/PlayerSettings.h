#pragma once
// The player's own settings kept in the preference store: look sensitivity for touch, mouse and
// gamepad, inverted look, the field of view, subtitles, and the size and opacity of the touch
// controls, the left-handed layout and the safe-area margin. Whoever uses one reads it when it
// applies it (every frame or on revision()), so a saved change takes effect at once. The sound and music volumes are VolumeSettings'.
#include <optional>

namespace PlayerSettings {

struct Values {
  /// Multipliers of the designed look sensitivity, per input device.
  float touchLook = 1;
  float mouseLook = 1;
  float padLook = 1;
  bool invertLook = false;
  /// Hip field of view, degrees (the player camera's designed view until one is saved).
  float fieldOfView = 65;
  /// Subtitles for the player's spoken lines and the cutscene captions.
  bool subtitles = true;
  /// Scale and opacity of the on-screen touch controls.
  float touchControlsScale = 1;
  float touchControlsOpacity = 1;
  /// The on-screen controls mirrored: the stick on the right, look and fire on the left.
  bool leftHanded = false;
  /// Pixels the HUD and menus keep clear along every edge of the screen, for notches and round
  /// corners; until one is saved, what the platform reports (0 where it reports nothing).
  float safeAreaMargin = 0;
};

/// Allowed ranges; saving clamps into them.
inline constexpr float kMinLook = 0.2f, kMaxLook = 3.0f;
inline constexpr float kMinFieldOfView = 50, kMaxFieldOfView = 90;
inline constexpr float kMinControlsScale = 0.7f, kMaxControlsScale = 1.4f;
inline constexpr float kMinControlsOpacity = 0.2f, kMaxControlsOpacity = 1.0f;
inline constexpr float kMinSafeAreaMargin = 0, kMaxSafeAreaMargin = 160;

/// The values as the store holds them (defaults for what was never saved, or is unreadable).
Values load();
/// Clamps and saves every value in one transaction; returns what was stored.
Values save(const Values& values);
/// Removes the saved look, field of view and subtitle settings, so their defaults hold again.
void reset();
/// The same for the touch controls' size, opacity and handedness.
void resetTouchControls();
/// Grows with every save or reset (users re-apply when it changed).
int revision();
/// The saved field of view; nothing until one is saved (the scene's camera keeps its own).
std::optional<float> savedFieldOfView();
/// Shorthand for load().subtitles (one read of the store).
bool subtitles();
/// Hands the saved safe-area margin to the screen (save and reset do it themselves; the game
/// calls it once at start).
void applySafeArea();

}  // namespace PlayerSettings
