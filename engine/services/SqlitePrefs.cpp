#include "engine/services/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/services/MemoryPrefs.h"

namespace eng {

namespace {

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// Floats are kept as their bit pattern, so every value (denormals, -0, NaN) reads back exactly.
std::int64_t floatBits(float v) { return static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(v)); }
float bitsFloat(std::int64_t bits) { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }

// A stored integer beyond int's range (written by another program, or damaged) reads as the
// nearest int rather than as its low 32 bits.
int saturatedInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The layout this code writes: one row per key, of (key TEXT primary key, kind INTEGER, value).
struct Column {
  const char* name;
  const char* type;
  int primaryKey;
};
constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};

struct Statement {
  sqlite3_stmt* st = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(st); }
  // Ready for new bindings however the last use ended.
  sqlite3_stmt* fresh() {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return st;
  }
};

void bindKey(sqlite3_stmt* st, int index, std::string_view key) {
  sqlite3_bind_text(st, index, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// The value of a (kind, value) row; a kind this code does not know reads as missing.
std::optional<PrefValue> rowValue(sqlite3_stmt* st) {
  switch (sqlite3_column_int(st, 0)) {
    case kInt: return PrefValue(saturatedInt(sqlite3_column_int64(st, 1)));
    case kFloat: return PrefValue(bitsFloat(sqlite3_column_int64(st, 1)));
    case kString: {
      const auto* text = static_cast<const char*>(sqlite3_column_blob(st, 1));
      return PrefValue(std::string(text ? text : "", text ? static_cast<std::size_t>(sqlite3_column_bytes(st, 1)) : 0));
    }
    default: return std::nullopt;
  }
}

// Binds the kind and the value of a put.
void bindValue(sqlite3_stmt* st, const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(st, 2, kInt);
    sqlite3_bind_int64(st, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(st, 2, kFloat);
    sqlite3_bind_int64(st, 3, floatBits(*f));
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_int(st, 2, kString);
    sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
}

std::string timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

std::filesystem::path sideFile(const std::filesystem::path& file, std::string_view suffix) {
  return std::filesystem::path(file.string() + std::string(suffix));
}

}  // namespace

struct SqlitePrefs::Impl {
  std::filesystem::path file;
  std::filesystem::path setAside;
  sqlite3* db = nullptr;
  Statement get, put, has, remove, removeAll;
  bool readErrorReported = false;
  /// A write inside the running transaction failed, so it must not commit.
  bool transactionFailed = false;
  SqlitePrefs* owner = nullptr;

  ~Impl() {
    // Statements must go before the connection; closing the last connection checkpoints the log.
    for (Statement* s : {&get, &put, &has, &remove, &removeAll}) {
      sqlite3_finalize(s->st);
      s->st = nullptr;
    }
    sqlite3_close(db);
  }

  std::string error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  bool exec(const char* sql, std::string& why) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    why = msg ? msg : error();
    sqlite3_free(msg);
    return false;
  }

  // The single text result of a pragma, or "" with why set.
  std::string pragmaText(const char* sql, std::string& why) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      why = error();
      return out;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      if (!out.empty()) out += "; ";
      if (const unsigned char* t = sqlite3_column_text(st, 0)) out += reinterpret_cast<const char*>(t);
    }
    if (rc != SQLITE_DONE) {
      why = error();
      out.clear();
    }
    sqlite3_finalize(st);
    return out;
  }

  bool prepare(Statement& s, const char* sql, std::string& why) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.st, nullptr) == SQLITE_OK) return true;
    why = error();
    return false;
  }

  // Everything that can show a damaged or foreign file happens here, before the store is used.
  bool open(std::string& why) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      why = error();
      return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    const std::string mode = pragmaText("PRAGMA journal_mode=WAL", why);
    if (mode != "wal") {
      if (why.empty()) why = "write-ahead log unavailable (journal mode " + mode + ")";
      return false;
    }
    // In WAL mode NORMAL makes each commit reach the log file before the write returns; the
    // sync to the disk itself happens at checkpoints (flush).
    if (!exec("PRAGMA synchronous=NORMAL", why)) return false;
    if (!exec("CREATE TABLE IF NOT EXISTS prefs("
              "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
              why))
      return false;
    // The full check: the quick one misses rows out of key order, and such a file takes writes of
    // an existing key as new rows while reads keep returning the old one.
    const std::string check = pragmaText("PRAGMA integrity_check", why);
    if (check != "ok") {
      if (why.empty()) why = check;
      return false;
    }
    if (!schemaMatches(why) || !acceptsWrites(why)) return false;
    return prepare(get, "SELECT kind, value FROM prefs WHERE key = ?1", why) &&
           prepare(put, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", why) &&
           prepare(has, "SELECT 1 FROM prefs WHERE key = ?1", why) &&
           prepare(remove, "DELETE FROM prefs WHERE key = ?1", why) &&
           prepare(removeAll, "DELETE FROM prefs", why);
  }

  // A table of another layout, or one with triggers, would fail or change our writes.
  bool schemaMatches(std::string& why) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, upper(type), pk FROM pragma_table_info('prefs')", -1, &st, nullptr) != SQLITE_OK) {
      why = error();
      return false;
    }
    std::size_t n = 0;
    while (why.empty() && sqlite3_step(st) == SQLITE_ROW) {
      const auto text = [&](int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
      if (n >= std::size(kColumns) || text(0) != kColumns[n].name || text(1) != kColumns[n].type ||
          sqlite3_column_int(st, 2) != kColumns[n].primaryKey)
        why = "the prefs table has a layout this game does not write (column " + text(0) + " " + text(1) + ")";
      ++n;
    }
    sqlite3_finalize(st);
    if (why.empty() && n != std::size(kColumns)) why = "the prefs table has " + std::to_string(n) + " columns, not 3";
    if (!why.empty()) return false;
    const std::string triggers = pragmaText("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'", why);
    if (why.empty() && triggers != "0") why = "the store has triggers, which this game never writes";
    return why.empty();
  }

  // A file that opens but refuses writes (read-only, or made so by its header) is as good as lost;
  // a store that another process is writing right now is not.
  bool acceptsWrites(std::string& why) {
    std::string failed;
    exec("SAVEPOINT probe", failed);
    const bool wrote = exec("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('', 0, 0)", failed);
    const int code = sqlite3_extended_errcode(db);
    std::string ignored;
    exec("ROLLBACK TO probe", ignored);
    exec("RELEASE probe", ignored);
    if (wrote || (code & 0xff) == SQLITE_BUSY) return true;
    why = "it refuses writes: " + failed;
    return false;
  }

  // The value under key. The statement is reset at once so that no read transaction stays open.
  std::optional<PrefValue> read(std::string_view key) {
    sqlite3_stmt* st = get.fresh();
    bindKey(st, 1, key);
    const int rc = sqlite3_step(st);
    std::optional<PrefValue> out;
    if (rc == SQLITE_ROW) out = rowValue(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportRead(key);
    sqlite3_reset(st);
    return out;
  }

  void reportRead(std::string_view key) {
    if (readErrorReported) return;
    readErrorReported = true;
    log::errorf("Preference store {}: reading \"{}\" failed: {}", file.string(), key, error());
  }

  void write(sqlite3_stmt* st, std::string_view key, std::string_view action) {
    if (sqlite3_step(st) != SQLITE_DONE) {
      reportWriteFailure(std::string(action) + " \"" + std::string(key) + "\"", error());
      transactionFailed = true;
    }
    sqlite3_reset(st);
  }

  // Runs a transaction statement; false, logged, when it fails.
  bool control(const char* sql) {
    std::string why;
    if (exec(sql, why)) return true;
    reportWriteFailure(sql, why);
    return false;
  }

  // Every lost write after the first is only counted: one clear message says what happened.
  void reportWriteFailure(const std::string& what, const std::string& why) {
    if (!owner->noteWriteFailure()) return;
    log::errorf("Preference store {}: {} failed: {}. Progress from here on is not saved.", file.string(), what, why);
  }
};

SqlitePrefs::SqlitePrefs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->owner = this; }
SqlitePrefs::~SqlitePrefs() = default;

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const bool existed = std::filesystem::exists(file, ec);

  auto impl = std::make_unique<Impl>();
  impl->file = file;
  std::string why;
  if (impl->open(why)) return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(std::move(impl)));
  impl.reset();

  if (!existed && !std::filesystem::exists(file, ec)) {
    log::errorf("Preference store {} cannot be created: {}", file.string(), why);
    return nullptr;
  }

  // Never write over a file we cannot read: move it and its log aside for a later look.
  std::filesystem::path aside = sideFile(file, ".corrupt-" + timestamp());
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = sideFile(file, ".corrupt-" + timestamp() + "-" + std::to_string(n));
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    log::errorf("Preference store {} is unusable ({}) and cannot be moved aside: {}", file.string(), why, ec.message());
    return nullptr;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const auto side = sideFile(file, suffix);
    if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, sideFile(aside, suffix), ec);
    if (ec) {
      log::errorf("Preference store {}: cannot move {} aside: {}", file.string(), side.string(), ec.message());
      return nullptr;
    }
  }
  log::errorf("Preference store {} is unusable ({}); moved it to {} and started a fresh store", file.string(), why,
              aside.string());

  impl = std::make_unique<Impl>();
  impl->file = file;
  impl->setAside = aside;
  why.clear();
  if (!impl->open(why)) {
    log::errorf("Preference store {} cannot be created: {}", file.string(), why);
    return nullptr;
  }
  return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(std::move(impl)));
}

std::optional<PrefValue> SqlitePrefs::read(std::string_view key) { return impl_->read(key); }

void SqlitePrefs::write(std::string_view key, const PrefValue& value) {
  if (doomedTransaction()) return;
  sqlite3_stmt* st = impl_->put.fresh();
  bindKey(st, 1, key);
  bindValue(st, value);
  impl_->write(st, key, "writing");
}

bool SqlitePrefs::hasKey(std::string_view key) {
  sqlite3_stmt* st = impl_->has.fresh();
  bindKey(st, 1, key);
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl_->reportRead(key);
  sqlite3_reset(st);
  return rc == SQLITE_ROW;
}

void SqlitePrefs::deleteKey(std::string_view key) {
  if (doomedTransaction()) return;
  sqlite3_stmt* st = impl_->remove.fresh();
  bindKey(st, 1, key);
  impl_->write(st, key, "deleting");
}

void SqlitePrefs::deleteAll() {
  if (doomedTransaction()) return;
  impl_->write(impl_->removeAll.fresh(), "*", "deleting");
}

bool SqlitePrefs::doomedTransaction() const { return inTransaction() && impl_->transactionFailed; }

void SqlitePrefs::beginTransaction() {
  // IMMEDIATE takes the write lock now, so the commit cannot fail for want of it later.
  impl_->transactionFailed = !impl_->control("BEGIN IMMEDIATE");
}

bool SqlitePrefs::commitTransaction() {
  if (impl_->transactionFailed) {
    rollbackTransaction();
    return false;
  }
  if (impl_->control("COMMIT")) return true;
  rollbackTransaction();
  return false;
}

void SqlitePrefs::rollbackTransaction() {
  if (!sqlite3_get_autocommit(impl_->db)) impl_->control("ROLLBACK");
  impl_->transactionFailed = false;
}

void SqlitePrefs::flush() {
  if (sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
    log::errorf("Preference store {}: flush failed: {}", impl_->file.string(), impl_->error());
  }
}

std::string SqlitePrefs::integrityCheck() {
  std::string why;
  const std::string result = impl_->pragmaText("PRAGMA integrity_check", why);
  return why.empty() ? result : why;
}

const std::filesystem::path& SqlitePrefs::file() const { return impl_->file; }
const std::filesystem::path& SqlitePrefs::setAside() const { return impl_->setAside; }

std::unique_ptr<Prefs> openPrefsFile(const std::filesystem::path& file) {
  if (auto store = SqlitePrefs::open(file)) return store;
  log::errorf("Progress will not be saved in this run: no preference store at {}", file.string());
  auto memory = std::make_unique<MemoryPrefs>();
  memory->markUnsaved();
  return memory;
}

}  // namespace eng
