#include "engine/services/MemoryPrefs.h"

namespace eng {

template <class T>
const T* MemoryPrefs::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int MemoryPrefs::getInt(std::string_view key, int def) {
  const int* v = find<int>(key);
  return v ? *v : def;
}

float MemoryPrefs::getFloat(std::string_view key, float def) {
  const float* v = find<float>(key);
  return v ? *v : def;
}

std::string MemoryPrefs::getString(std::string_view key, std::string_view def) {
  const std::string* v = find<std::string>(key);
  return v ? *v : std::string(def);
}

void MemoryPrefs::setInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }

void MemoryPrefs::setFloat(std::string_view key, float value) { values_.insert_or_assign(std::string(key), value); }

void MemoryPrefs::setString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPrefs::hasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryPrefs::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPrefs::deleteAll() { values_.clear(); }

}  // namespace eng
