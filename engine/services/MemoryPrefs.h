#pragma once
// A preference store that lives only as long as the process (tests, headless runs without a
// data folder).
#include <map>
#include <string>
#include <variant>

#include "engine/services/Prefs.h"

namespace eng {

class MemoryPrefs : public Prefs {
 public:
  int getInt(std::string_view key, int def = 0) override;
  float getFloat(std::string_view key, float def = 0) override;
  std::string getString(std::string_view key, std::string_view def = "") override;
  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  /// Nothing to make durable.
  void flush() override {}
  /// Number of keys held.
  std::size_t size() const { return values_.size(); }

 private:
  using Value = std::variant<int, float, std::string>;
  template <class T>
  const T* find(std::string_view key) const;

  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace eng
