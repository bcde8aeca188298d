/*
 * Logs each named event and appends a copy to one process-wide list, which is handed out by
 * reference until clearEvents empties it.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Log.h"

namespace eng::analytics {

namespace {
std::vector<std::string>& recorded() {
  static std::vector<std::string> v;
  return v;
}
}  // namespace

void event(std::string_view name) {
  log::infof("Analytics event: {}", name);
  recorded().emplace_back(name);
}

const std::vector<std::string>& events() { return recorded(); }

void clearEvents() { recorded().clear(); }

}  // namespace eng::analytics
