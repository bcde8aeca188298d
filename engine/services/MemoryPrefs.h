#pragma once
// A preference store that lives only as long as the process (tests, headless runs without a
// data folder).
#include <map>
#include <optional>
#include <string>

#include "engine/services/Prefs.h"

namespace eng {

class MemoryPrefs : public Prefs {
 public:
  bool hasKey(std::string_view key) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  /// Nothing to make durable.
  void flush() override {}
  /// Marks the store as the stand-in for a file that could not be opened: the first write then
  /// makes writeFailed() true (the failed open was logged).
  void markUnsaved() { unsaved_ = true; }
  /// Number of keys held.
  std::size_t size() const { return values_.size(); }

 protected:
  std::optional<PrefValue> read(std::string_view key) override;
  void write(std::string_view key, const PrefValue& value) override;
  void beginTransaction() override { before_ = values_; }
  bool commitTransaction() override;
  void rollbackTransaction() override;

 private:
  using Values = std::map<std::string, PrefValue, std::less<>>;
  Values values_;
  /// The values as they were when the running transaction began.
  std::optional<Values> before_;
  bool unsaved_ = false;
};

}  // namespace eng
