#pragma once
// Translation of SDL scancodes (physical key positions) to Key. Private to the input module.
#include "engine/input/Keys.h"

namespace eng {

/// Key for an SDL_Scancode value; Key::None when the game has no name for it.
Key keyFromScancode(int scancode);
/// Key for an SDL mouse button number (1 left, 2 middle, 3 right, 4, 5); Key::None otherwise.
Key keyFromSdlMouseButton(int button);

}  // namespace eng
