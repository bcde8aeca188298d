#pragma once
// The preference store in a SQLite file (write-ahead log). Every write outside transaction() is
// its own committed transaction, so a crash of the process loses no write that returned;
// flush() checkpoints the log into the main file and syncs it, which also survives a power cut.
#include <filesystem>
#include <memory>

#include "engine/services/Prefs.h"

namespace eng {

class SqlitePrefs : public Prefs {
 public:
  /// Opens or creates the store at `file`. An existing file that cannot be used (damaged as the
  /// full integrity check sees it, not a database, unreadable, of another table layout, or
  /// refusing writes) is reported and renamed with a timestamp suffix, and a fresh store
  /// opens in its place. nullptr, with an error logged, when no store can be opened.
  static std::unique_ptr<SqlitePrefs> open(const std::filesystem::path& file);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  bool hasKey(std::string_view key) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void flush() override;

  /// "ok", or SQLite's description of the damage.
  std::string integrityCheck();
  const std::filesystem::path& file() const;
  /// Where an unusable file was moved when this store opened; empty when none was.
  const std::filesystem::path& setAside() const;

 protected:
  std::optional<PrefValue> read(std::string_view key) override;
  void write(std::string_view key, const PrefValue& value) override;
  void beginTransaction() override;
  bool commitTransaction() override;
  void rollbackTransaction() override;

 private:
  struct Impl;
  explicit SqlitePrefs(std::unique_ptr<Impl> impl);
  /// Inside a transaction that can no longer commit: further writes would only be undone (or,
  /// had it not begun, land on their own), so they are skipped.
  bool doomedTransaction() const;
  std::unique_ptr<Impl> impl_;
};

/// The store for the app: SqlitePrefs at `file`, or an in-memory store (the error is logged)
/// when no file can be used, so the game still runs.
std::unique_ptr<Prefs> openPrefsFile(const std::filesystem::path& file);

}  // namespace eng
