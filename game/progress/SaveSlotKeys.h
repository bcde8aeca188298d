#pragma once
// Preference keys of the save slots shared by the save-slot menus and the in-level save menu.
namespace saveslots {

/// The slot the next scene with a player saver restores; deleted for a new game.
inline constexpr const char* kLastSavedKey = "LastSavedKey";
/// Suffixes of a slot key S: the scene the slot was saved in, and its caption.
inline constexpr const char* kLoadedSceneSuffix = "_LoadedScene";
inline constexpr const char* kProgressMsgSuffix = "_ProgressMsg";

}  // namespace saveslots
