#pragma once
// The persistent key-value store of integers, floats and strings. Writes are visible to reads at
// once; a read of a missing key, or of a key written with another type, returns the default.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
 public:
  virtual ~Prefs() = default;

  /// The integer stored under key, or def.
  virtual int getInt(std::string_view key, int def = 0) = 0;
  /// The float stored under key (bit for bit as written), or def.
  virtual float getFloat(std::string_view key, float def = 0) = 0;
  /// The string stored under key, or def.
  virtual std::string getString(std::string_view key, std::string_view def = "") = 0;
  /// Stores value under key, replacing any value of any type.
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  /// True when key holds a value of any type.
  virtual bool hasKey(std::string_view key) = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;
  /// Makes every write so far durable (the app calls it when it pauses or quits).
  virtual void flush() = 0;
};

/// The process-wide store: an in-memory one until the app installs the file-backed one.
Prefs& prefs();
/// Installs the process-wide store and returns the previous one (tests restore it afterwards).
std::unique_ptr<Prefs> setPrefs(std::unique_ptr<Prefs> store);

}  // namespace eng
