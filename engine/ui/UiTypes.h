#pragma once
// Registration of the widget component types for scene files and cloning.

namespace eng {

/// Registers every widget type under its class name (runs when the module loads; calling it
/// again changes nothing).
void registerUiTypes();

}  // namespace eng
