#pragma once
// A preference store that lives only as long as the process (tests, headless runs without a
// data folder).
#include <map>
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
  /// Number of keys held.
  std::size_t size() const { return values_.size(); }

 protected:
  std::optional<PrefValue> read(std::string_view key) override;
  void write(std::string_view key, const PrefValue& value) override;

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace eng
