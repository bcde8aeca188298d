/*
 * Holds the process-wide store, which is never null, and runs nested transactions as a single
 * backend one.
 */
#include "engine/services/Prefs.h"

#include "engine/services/MemoryPrefs.h"

namespace eng {

namespace {
std::unique_ptr<Prefs>& current() {
  static std::unique_ptr<Prefs> store = std::make_unique<MemoryPrefs>();
  return store;
}
}  // namespace

bool Prefs::transaction(const std::function<void()>& writes) {
  if (depth_ > 0) {
    // Only the outermost call begins and commits, so true here means the writes ran, not that they
    // were committed.
    writes();
    return true;
  }
  beginTransaction();
  depth_ = 1;
  try {
    writes();
  } catch (...) {
    depth_ = 0;
    rollbackTransaction();
    throw;
  }
  depth_ = 0;
  return commitTransaction();
}

Prefs& prefs() { return *current(); }

std::unique_ptr<Prefs> setPrefs(std::unique_ptr<Prefs> store) {
  if (!store) store = std::make_unique<MemoryPrefs>();
  current().swap(store);
  return store;
}

}  // namespace eng
