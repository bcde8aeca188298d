#pragma once
// Where the player put each on-screen control in the touch layout editor: a move, a size and an
// opacity per control (named as its object in the controls rig), kept in the preference store.
// Moves are in the canvas units of the right-handed layout; the left-handed one mirrors them.
// The editor and the controls rig meet here: the rig says an editor can work on it, the settings
// screen asks for the editor, and the editor opens.
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace TouchLayout {

struct Control {
  std::string name;
  eng::Vec2 offset{0};
  /// Times the control's designed size (after the settings' size).
  float size = 1;
  /// Times the settings' opacity.
  float alpha = 1;
};

/// Allowed ranges; saving clamps into them.
inline constexpr float kMinSize = 0.5f, kMaxSize = 2.0f;
inline constexpr float kMinAlpha = 0.1f, kMaxAlpha = 1.0f;
/// The store key.
inline constexpr const char* kStoreKey = "settings.touchLayout";

/// The saved controls (an unreadable entry is skipped).
std::vector<Control> load();
/// Clamps and saves; bumps the revision.
void save(const std::vector<Control>& controls);
/// Forgets every control's change.
void reset();
/// Grows with every save or reset.
int revision();
/// The entry for `name` in `controls` (a default one when it has none).
Control find(const std::vector<Control>& controls, const std::string& name);

/// The controls rig is up, so the editor has something to edit (the rig says so while awake).
void setEditorAvailable(bool available);
bool editorAvailable();
/// The settings screen asks for the editor; the editor takes the request.
void requestEditor();
bool takeEditorRequest();
/// The editor is up: the on-screen controls do not act (their frames take the pointer, and the
/// look area ignores fingers).
void setEditing(bool editing);
bool editing();

}  // namespace TouchLayout
