#pragma once
// The player's spoken lines (stand-in: the request a kill makes).
#include "engine/runtime/Behaviour.h"

class gc_PlayerDialoguesManager : public eng::Behaviour {
 public:
  enum class DialogueType { Pickup = 0, Kills = 1 };

  static inline eng::Ref<gc_PlayerDialoguesManager> Instance;

  bool enableDialogues = true;

  /// Asks for a line of the given kind.
  void PlayDialogueClip(DialogueType _dialogueType) { (void)_dialogueType; }
};
