#pragma once
// The persistent key-value store of integers, floats and strings. Writes are visible to reads at
// once; a read of a missing key, or of a key written with another type, returns the default.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace eng {

/// One stored value.
using PrefValue = std::variant<int, float, std::string>;

class Prefs {
 public:
  virtual ~Prefs() = default;

  /// The integer stored under key, or def.
  int getInt(std::string_view key, int def = 0) { return readAs<int>(key, def); }
  /// The float stored under key (bit for bit as written), or def.
  float getFloat(std::string_view key, float def = 0) { return readAs<float>(key, def); }
  /// The string stored under key, or def.
  std::string getString(std::string_view key, std::string_view def = "") { return readAs<std::string>(key, std::string(def)); }
  /// Stores value under key, replacing any value of any type.
  void setInt(std::string_view key, int value) { write(key, PrefValue(value)); }
  void setFloat(std::string_view key, float value) { write(key, PrefValue(value)); }
  void setString(std::string_view key, std::string_view value) { write(key, PrefValue(std::string(value))); }
  /// True when key holds a value of any type.
  virtual bool hasKey(std::string_view key) = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;
  /// Makes every write so far durable (the app calls it when it pauses or quits).
  virtual void flush() = 0;

  /// Runs `writes` as one transaction: the writes it makes land together or not at all. A write
  /// that fails or an exception inside undoes every one of them (the exception goes on), and a
  /// crash part-way leaves the store as it was. Reads inside see the writes made so far. A call
  /// inside another joins the outer one. True when the writes were committed.
  bool transaction(const std::function<void()>& writes);
  /// True while a transaction runs.
  bool inTransaction() const { return depth_ > 0; }
  /// True once a write, delete or commit has failed (the store logs the first); the app's exit
  /// status then says that progress was lost.
  bool writeFailed() const { return writeFailed_; }

 protected:
  /// The backend's side of transaction(): start one; make it permanent (false, with everything
  /// undone, when that or a write inside it failed); or undo it.
  virtual void beginTransaction() = 0;
  virtual bool commitTransaction() = 0;
  virtual void rollbackTransaction() = 0;
  /// Records a failed write; true the first time, so the caller logs it once.
  bool noteWriteFailure() { return !std::exchange(writeFailed_, true); }

  /// The value under key, of whatever type it was written with; nothing when there is none.
  virtual std::optional<PrefValue> read(std::string_view key) = 0;
  /// Stores value under key, replacing any value of any type.
  virtual void write(std::string_view key, const PrefValue& value) = 0;

 private:
  template <class T>
  T readAs(std::string_view key, T def) {
    std::optional<PrefValue> v = read(key);
    T* typed = v ? std::get_if<T>(&*v) : nullptr;
    return typed ? std::move(*typed) : std::move(def);
  }
  int depth_ = 0;
  bool writeFailed_ = false;
};

/// The process-wide store: an in-memory one until the app installs the file-backed one.
Prefs& prefs();
/// Installs the process-wide store and returns the previous one (tests restore it afterwards).
std::unique_ptr<Prefs> setPrefs(std::unique_ptr<Prefs> store);

}  // namespace eng
