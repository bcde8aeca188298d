#include "engine/services/MemoryPrefs.h"

namespace eng {

std::optional<PrefValue> MemoryPrefs::read(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryPrefs::write(std::string_view key, const PrefValue& value) {
  // The open already logged that nothing is saved; the flag carries it to the exit status.
  if (unsaved_) noteWriteFailure();
  values_.insert_or_assign(std::string(key), value);
}

bool MemoryPrefs::hasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryPrefs::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPrefs::deleteAll() { values_.clear(); }

bool MemoryPrefs::commitTransaction() {
  before_.reset();
  return true;
}

void MemoryPrefs::rollbackTransaction() {
  if (before_) values_ = std::move(*before_);
  before_.reset();
}

}  // namespace eng
