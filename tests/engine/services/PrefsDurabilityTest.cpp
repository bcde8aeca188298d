// The file store under crashes and damage: a writer killed mid-stream loses no acknowledged
// write, and an unusable file is moved aside rather than written over.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "RawSqlite.h"
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/services/SqlitePrefs.h"

namespace {

// Real SQLite files go through killed writers and damaged bytes, and the tests check what
// SqlitePrefs makes of them on the next open. For the kills a forked child writes through its own
// store, and the parent learns how far it got from a pipe or the exit status before it reopens the
// file. Key, type and value all derive from one index, so the parent can check a write knowing
// only its number. For the damage a file is built, altered and opened, and must end up set aside
// with an empty store in its place.
std::string keyOf(int i) { return "key" + std::to_string(i); }

// Write i has type i % 3, so every kind of value is in flight when the writer dies.
void writeNumber(eng::Prefs& p, int i) {
  // Write 4 is of type 1, for example: a float of about 0.4 under "key4". The strings carry quotes
  // and a character outside ASCII.
  switch (i % 3) {
    case 0: p.setInt(keyOf(i), i); break;
    case 1: p.setFloat(keyOf(i), static_cast<float>(i) * 0.1f); break;
    default: p.setString(keyOf(i), "value \"" + std::to_string(i) + "\" ✓"); break;
  }
}

// Mirrors writeNumber and must change with it. Floats are compared exactly because both sides
// compute the same expression, and the fallback of -1 can't match since indices start at 0.
bool holdsNumber(eng::Prefs& p, int i) {
  switch (i % 3) {
    case 0: return p.getInt(keyOf(i), -1) == i;
    case 1: return p.getFloat(keyOf(i), -1) == static_cast<float>(i) * 0.1f;
    default: return p.getString(keyOf(i)) == "value \"" + std::to_string(i) + "\" ✓";
  }
}

// The child writes without end and reports each write that returned; it never flushes.
[[noreturn]] void writeForever(const std::filesystem::path& file, int ackFd) {
  eng::log::setQuiet(true);
  // Opened after the fork, in the child itself: an SQLite connection must not be carried from one
  // process into another.
  auto store = eng::SqlitePrefs::open(file);
  // _exit skips exit handlers and stdio buffers, which the child shares as copies of the test
  // runner's.
  if (!store) _exit(3);
  for (int i = 0;; ++i) {
    writeNumber(*store, i);
    // Sent only after the setter has returned, so an index in the pipe stands for a write the
    // store has acknowledged.
    if (::write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
  }
}

// Collects one whole index, as a read may deliver only part of it or be interrupted by a signal.
// It returns false on an error or at the end of the pipe, which comes once the child is gone and
// the parent has closed its own write end.
bool readAck(int fd, int& out) {
  char* p = reinterpret_cast<char*>(&out);
  std::size_t got = 0;
  while (got < sizeof out) {
    const ssize_t n = ::read(fd, p + got, sizeof out - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

TEST(PrefsDurability, KilledWriterLosesNoAcknowledgedWrite) {
  testing_support::TempFolder folder;
  const auto file = folder / "prefs.db";
  for (int round = 0; round < 3; ++round) {  // each round kills the writer at another moment
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      writeForever(file, fds[1]);
    }
    ::close(fds[1]);
    int last = -1, ack;
    // Gives 150, 320 and 490 for the three rounds.
    const int killAfter = 150 + round * 170;
    while (last < killAfter && readAck(fds[0], ack)) last = ack;
    // Falling short means the pipe ended by itself: the child left before it was killed.
    ASSERT_GE(last, killAfter) << "the writer stopped early";
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Makes sure the kill ended the child and not one of its own exits with 3 or 4.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    while (readAck(fds[0], ack)) last = ack;  // writes that returned before the kill
    ::close(fds[0]);

    eng::log::Capture log;
    auto store = eng::SqlitePrefs::open(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->setAside().empty()) << "a killed writer must not leave a damaged file";
    EXPECT_EQ(store->integrityCheck(), "ok");
    int missing = 0;
    // Indices start at 0, so last + 1 writes are checked. A write that landed but was not yet
    // reported may be in the file too and is not looked at.
    for (int i = 0; i <= last; ++i) missing += holdsNumber(*store, i) ? 0 : 1;
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " acknowledged writes in round " << round;
    EXPECT_EQ(log.count("Preference store"), 0);
  }
}

TEST(PrefsDurability, AWriterKilledInsideATransactionLeavesNoneOfIt) {
  testing_support::TempFolder folder;
  const auto file = folder / "prefs.db";
  {
    // Scoped so that the store is closed before the fork.
    auto store = eng::SqlitePrefs::open(file);
    ASSERT_TRUE(store);
    store->setInt("TotalPrice", 100);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    eng::log::setQuiet(true);
    auto store = eng::SqlitePrefs::open(file);
    if (!store) _exit(3);
    store->transaction([&] {
      store->setInt("TotalPrice", 0);  // the coins go first; the process dies before the weapon
      // Leaves from inside the callback, so no destructor runs and nothing in this process commits
      // or rolls back. Status 0 tells the parent the child got this far; 4 would mean the
      // transaction call had returned.
      _exit(0);
    });
    _exit(4);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto store = eng::SqlitePrefs::open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("TotalPrice"), 100);
  EXPECT_EQ(store->integrityCheck(), "ok");
}

// A file that can't be opened reads as an empty string.
std::string readAll(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before
// anyone opens it again.
void writeAll(const std::filesystem::path& f, const std::string& bytes) {
  std::ofstream out(f, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// 200 keys of 200 bytes each come to some 40,000 bytes, enough to spread over many pages. The
// store closes on return, so the bytes can then be altered with no connection open.
void makeStore(const std::filesystem::path& f, int keys) {
  auto p = eng::SqlitePrefs::open(f);
  ASSERT_TRUE(p);
  for (int i = 0; i < keys; ++i) p->setString(keyOf(i), std::string(200, static_cast<char>('a' + i % 26)));
}

// A store whose rows all sit in one page, so that one flipped byte in a key puts the rows out of
// key order without touching any page's layout.
void makeOnePageStore(const std::filesystem::path& f) {
  {
    auto p = eng::SqlitePrefs::open(f);
    ASSERT_TRUE(p);
    for (int i = 0; i < 5; ++i) p->setInt(keyOf(i), i);
  }
  std::string b = readAll(f);
  const std::size_t at = b.find("key2");
  ASSERT_NE(at, std::string::npos);
  // Turns key2 into key9, which then sits between key1 and key3. The length stays the same, so
  // only the order is broken.
  b[at + 3] = '9';
  writeAll(f, b);
}

// A file of the game's name that another program made: in WAL mode like ours, so opening it
// changes nothing before the check refuses it.
void makeForeignStore(const std::filesystem::path& f, const std::string& sql) {
  testing_support::execSql(f, "PRAGMA journal_mode=WAL; " + sql);
}

struct Damage {
  std::string name;
  std::function<void(const std::filesystem::path&)> apply;
};
// Found by GoogleTest through the argument's type, so that failures print the case's name instead
// of raw bytes.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }


class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsReportedAndSetAsideThenAFreshStoreOpens) {
  testing_support::TempFolder folder;
  const auto file = folder / "prefs.db";
  GetParam().apply(file);
  // Read before the open, which moves the file; the copy set aside must match it byte for byte.
  const std::string before = readAll(file);

  eng::log::Capture log;
  auto store = eng::SqlitePrefs::open(file);
  ASSERT_TRUE(store);
  ASSERT_FALSE(store->setAside().empty());
  EXPECT_NE(store->setAside().filename().string().find("prefs.db.corrupt-"), std::string::npos);
  EXPECT_EQ(readAll(store->setAside()), before) << "the damaged file must be kept as it was";
  EXPECT_TRUE(log.contains("is unusable"));
  EXPECT_EQ(store->integrityCheck(), "ok");
  // Several of the damaged files held this key, so finding it would mean old content had reached
  // the fresh store.
  EXPECT_FALSE(store->hasKey(keyOf(0)));
  store->setInt("TotalPrice", 10);
  EXPECT_EQ(store->getInt("TotalPrice"), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFile,
    ::testing::Values(
        Damage{"NotADatabase", [](const auto& f) { writeAll(f, "TotalPrice=10\nthis is not a database\n"); }},
        Damage{"ScrambledHeader",
               [](const auto& f) {
                 makeStore(f, 40);
                 std::string b = readAll(f);
                 // The first 100 bytes are the SQLite file header, so the file is no longer
                 // recognised as a database.
                 for (std::size_t i = 0; i < 100; ++i) b[i] = static_cast<char>(0xA5);
                 writeAll(f, b);
               }},
        Damage{"ScrambledTablePages",
               [](const auto& f) {
                 makeStore(f, 200);
                 std::string b = readAll(f);
                 // Guards the loop below, which writes up to byte 16383.
                 ASSERT_GT(b.size(), 4u * 4096);
                 // Starts 8 bytes into the second page and changes every third byte to the end of
                 // the fourth. The first page, with the file header, stays intact.
                 for (std::size_t i = 4096 + 8; i < 4 * 4096; i += 3) b[i] = static_cast<char>(i * 7);
                 writeAll(f, b);
               }},
        Damage{"RowsOutOfKeyOrder", makeOnePageStore},
        Damage{"IntegerKeyColumn",
               [](const auto& f) {
                 // An INTEGER PRIMARY KEY takes only integers, so the text keys used here could
                 // not be stored.
                 makeForeignStore(f, "CREATE TABLE prefs(key INTEGER PRIMARY KEY, kind INTEGER NOT NULL, value); "
                                    "INSERT INTO prefs VALUES(1, 0, 1)");
               }},
        Damage{"TriggerAbortsInserts",
               [](const auto& f) {
                 // The table and its one row can be read, but the trigger makes each insert fail.
                 makeForeignStore(f,
                                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                                  "WITHOUT ROWID; INSERT INTO prefs VALUES('key0', 0, 1); CREATE TRIGGER no_writes BEFORE INSERT ON prefs "
                                  "BEGIN SELECT RAISE(ABORT, 'no writes'); END");
               }},
        Damage{"HeaderMakesItReadOnly",
               [](const auto& f) {
                 makeStore(f, 3);
                 std::string b = readAll(f);
                 b[18] = 3;  // a write version this library does not know: readable, never writable
                 writeAll(f, b);
               }},
        Damage{"Truncated",
               [](const auto& f) {
                 makeStore(f, 200);
                 std::string b = readAll(f);
                 // The header survives, but the second half of the pages is gone.
                 writeAll(f, b.substr(0, b.size() / 2));
               }}),
    [](const auto& info) { return info.param.name; });

TEST(DamagedFile, OutOfOrderRowsPassTheQuickCheckButNotTheFullOne) {
  testing_support::TempFolder folder;
  const auto file = folder / "prefs.db";
  makeOnePageStore(file);
  sqlite3* db = nullptr;
  // Opened directly and not through SqlitePrefs, so the file is examined where it is.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const auto pragma = [&](const char* sql) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK);
    // Only the first row is read: "ok" when nothing is wrong, else the first problem. The text is
    // copied into a string because finalizing the statement frees it.
    std::string out = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    return out;
  };
  EXPECT_EQ(pragma("PRAGMA quick_check"), "ok");
  EXPECT_NE(pragma("PRAGMA integrity_check"), "ok");
  sqlite3_close(db);
}

TEST(DamagedFile, AnEmptyFileIsAFreshStoreNotDamage) {
  testing_support::TempFolder folder;
  const auto file = folder / "prefs.db";
  // SQLite takes a file of zero length for a new database.
  writeAll(file, "");
  auto store = eng::SqlitePrefs::open(file);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->setAside().empty());
  store->setInt("a", 1);
  EXPECT_EQ(store->getInt("a"), 1);
}

TEST(DamagedFile, ASecondDamageGetsItsOwnName) {
  testing_support::TempFolder folder;
  const auto file = folder / "prefs.db";
  std::vector<std::filesystem::path> asides;
  // Both rounds damage the same path one right after the other, so the names must differ even for
  // events close in time. Reading both files back shows that the second did not replace the first.
  for (int i = 0; i < 2; ++i) {
    writeAll(file, "garbage " + std::to_string(i));
    eng::log::Capture log;
    auto store = eng::SqlitePrefs::open(file);
    ASSERT_TRUE(store);
    asides.push_back(store->setAside());
  }
  EXPECT_NE(asides[0], asides[1]);
  EXPECT_EQ(readAll(asides[0]), "garbage 0");
  EXPECT_EQ(readAll(asides[1]), "garbage 1");
}

}  // namespace
