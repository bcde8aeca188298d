/*
 * Logs each request and appends it to one process-wide list, copying the text so the caller's view
 * need not outlive the call.
 */
#include "engine/services/Device.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace eng::device {

namespace {
std::vector<Request>& recorded() {
  static std::vector<Request> v;
  return v;
}
}  // namespace

void share(std::string_view text) {
  log::infof("Share sheet: {}", text);
  recorded().push_back({Kind::Share, std::string(text)});
}

void openStorePage(std::string_view appId) {
  log::infof("Store page: {}", appId);
  recorded().push_back({Kind::StorePage, std::string(appId)});
}

void quit() {
  log::info("Quit requested");
  recorded().push_back({Kind::Quit, {}});
  // Without a current engine the request is still recorded, but nothing is told to stop.
  if (Engine* e = Engine::current()) e->requestQuit();
}

const std::vector<Request>& requests() { return recorded(); }

void clearRequests() { recorded().clear(); }

}  // namespace eng::device
