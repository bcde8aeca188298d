#pragma once
// Registration of the audio components under the names scene files use.

namespace eng {

/// Registers AudioSource and AudioListener with the type registry (safe to call again; it also
/// runs when the library loads).
void registerAudioTypes();

}  // namespace eng
