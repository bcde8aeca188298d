#pragma once
// Stand-ins for the phone's share sheet and store pages, and the request to quit. Each request
// is logged and kept in order for tests.
#include <string>
#include <string_view>
#include <vector>

namespace eng::device {

enum class Kind { Share, StorePage, Quit };

/// One request the game made; `detail` is the shared text or the store page id.
struct Request {
  Kind kind;
  std::string detail;
  bool operator==(const Request&) const = default;
};

/// Opens the share sheet with `text`.
void share(std::string_view text);
/// Opens the store page of the app `appId`.
void openStorePage(std::string_view appId);
/// Asks the running engine to stop after the current frame.
void quit();

/// Every request since the last clear, oldest first.
const std::vector<Request>& requests();
void clearRequests();

}  // namespace eng::device
