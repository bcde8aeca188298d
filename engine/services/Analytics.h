#pragma once
// Stand-in for the analytics service: named events are logged and kept in order for tests.
#include <string>
#include <string_view>
#include <vector>

namespace eng::analytics {

/// Records the event `name`.
void event(std::string_view name);
/// Every event recorded since the last clear, oldest first.
const std::vector<std::string>& events();
void clearEvents();

}  // namespace eng::analytics
