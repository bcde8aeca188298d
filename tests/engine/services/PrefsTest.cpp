// The preference store's contract, on both backends: typed round trips, exact floats, wrong-type
// reads, keys that are any string, deletion.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "RawSqlite.h"
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/SqlitePrefs.h"

namespace {

// Runs one set of checks against two preference stores and then a few more on what the SQLite
// store does with its file. Each Backend carries a factory; the fixture calls it with a test's own
// folder and the test bodies see only the eng::Prefs interface. The tests outside the fixture open
// stores by path, because they need to close, reopen or alter the file in between. One test swaps
// the process-wide store and has to put the earlier one back.
struct Backend {
  std::string name;
  std::function<std::unique_ptr<eng::Prefs>(const std::filesystem::path& folder)> make;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Backend's namespace.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const Backend& c, std::ostream* os) { *os << c.name; }


// The result ends the test's name, as in Backends/PrefsContract.DeleteAndHas/Sqlite, so names must
// be unique and hold no spaces or punctuation.
std::string backendName(const ::testing::TestParamInfo<Backend>& info) { return info.param.name; }

class PrefsContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    store = GetParam().make(folder.path());
    // A fatal failure in SetUp keeps the test body from running, so the bodies may dereference
    // store without a check.
    ASSERT_TRUE(store);
  }
  // Declared before store and so destroyed after it: the database is closed before its folder
  // object goes away.
  testing_support::TempFolder folder;
  std::unique_ptr<eng::Prefs> store;
};

INSTANTIATE_TEST_SUITE_P(
    Backends, PrefsContract,
    ::testing::Values(Backend{"Memory", [](const std::filesystem::path&) { return std::make_unique<eng::MemoryPrefs>(); }},
                      Backend{"Sqlite",
                              [](const std::filesystem::path& f) -> std::unique_ptr<eng::Prefs> {
                                // A null result is not handled here; the assertion in SetUp
                                // catches it.
                                return eng::SqlitePrefs::open(f / "prefs.db");
                              }}),
    backendName);

TEST_P(PrefsContract, IntegersRoundTrip) {
  // One key is reused for all values, so every pass after the first also checks that a write
  // replaces the old value.
  for (int v : {0, 1, -1, 10, INT_MAX, INT_MIN}) {
    store->setInt("TotalPrice", v);
    // The default 7 is not among the values, so a lost write cannot pass as a good read.
    EXPECT_EQ(store->getInt("TotalPrice", 7), v);
  }
}

TEST_P(PrefsContract, FloatsRoundTripBitForBit) {
  // These are values that a detour through text or a flush of tiny numbers to zero would change.
  // 1e-40f, for instance, lies below the smallest normal float, about 1.18e-38.
  const float values[] = {0.1f,
                          1.0f,
                          -0.0f,
                          1.0f / 3,
                          std::numeric_limits<float>::denorm_min(),
                          1e-40f,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  for (float v : values) {
    store->setFloat("soundset", v);
    // Bits are compared because == is wrong at both ends: NaN differs from itself, while -0.0f
    // (0x80000000) equals 0.0f (0x00000000).
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat("soundset", 5)), std::bit_cast<std::uint32_t>(v)) << v;
  }
}

TEST_P(PrefsContract, StringsRoundTrip) {
  // The string with a zero byte is built with an explicit length of 3; from a plain literal it
  // would stop after "a" and test nothing.
  const std::string values[] = {"",
                                "true",
                                "he said \"hi\" and 'bye'",
                                "Zürich — 日本語 🧟",
                                std::string("a\0b", 3),
                                "'); DROP TABLE prefs; --",
                                std::string(100000, 'x')};
  for (const std::string& v : values) {
    store->setString("GetReward", v);
    // A stored empty string must come back empty rather than as "default", so being empty is not
    // the same as being absent.
    EXPECT_EQ(store->getString("GetReward", "default"), v);
  }
}

TEST_P(PrefsContract, KeysAreAnyString) {
  const std::string keys[] = {"", "Env0LevelCleared", "with space", "UnlockedWeaponAK-47 \"Gold\"", "ключ"};
  int n = 0;
  // All keys are written before any is read. Two keys that ended up as one would then show the
  // later number, such as 2 where 1 was stored.
  for (const std::string& k : keys) store->setInt(k, n++);
  n = 0;
  for (const std::string& k : keys) EXPECT_EQ(store->getInt(k), n++) << k;
}

TEST_P(PrefsContract, MissingKeysReadTheDefault) {
  EXPECT_EQ(store->getInt("Env1LevelCleared"), 0);
  EXPECT_EQ(store->getInt("Env1LevelCleared", 3), 3);
  EXPECT_EQ(store->getFloat("musicset"), 0.0f);
  EXPECT_EQ(store->getFloat("musicset", 0.5f), 0.5f);
  EXPECT_EQ(store->getString("UnlockedWeaponPistol"), "");
  EXPECT_EQ(store->getString("UnlockedWeaponPistol", "none"), "none");
  // The reads above passed defaults for this key, and none of them may have created it.
  EXPECT_FALSE(store->hasKey("Env1LevelCleared"));
}

// One row of the table: a write under key "k" and what all three getters must then return.
struct TypedReads {
  const char* written;
  std::function<void(eng::Prefs&)> write;
  int asInt;  // what each typed read returns, with defaults -1, -1.5 and "d"
  float asFloat;
  std::string asString;
};

TEST_P(PrefsContract, ReadingAnotherTypeReturnsTheDefault) {
  // Nothing is converted: an int 5 read as a float gives the default -1.5, not 5.0, and the string
  // "5" is not parsed as a number.
  const TypedReads cases[] = {{"int", [](eng::Prefs& p) { p.setInt("k", 5); }, 5, -1.5f, "d"},
                              {"float", [](eng::Prefs& p) { p.setFloat("k", 5.0f); }, -1, 5.0f, "d"},
                              {"string", [](eng::Prefs& p) { p.setString("k", "5"); }, -1, -1.5f, "5"}};
  for (const TypedReads& c : cases) {
    SCOPED_TRACE(c.written);
    c.write(*store);
    // hasKey asks only whether the key exists, whatever type its value has.
    EXPECT_TRUE(store->hasKey("k"));
    EXPECT_EQ(store->getInt("k", -1), c.asInt);
    EXPECT_EQ(store->getFloat("k", -1.5f), c.asFloat);
    EXPECT_EQ(store->getString("k", "d"), c.asString);
  }
}

TEST_P(PrefsContract, AWriteReplacesAValueOfAnotherType) {
  store->setInt("k", 3);
  store->setString("k", "three");
  // A key holds one value, not one per type, so the 3 is gone and the int read falls to its
  // default.
  EXPECT_EQ(store->getInt("k", -1), -1);
  EXPECT_EQ(store->getString("k"), "three");
}

TEST_P(PrefsContract, DeleteAndHas) {
  store->setInt("a", 1);
  store->setFloat("b", 2);
  store->setString("c", "3");
  for (const char* k : {"a", "b", "c"}) EXPECT_TRUE(store->hasKey(k)) << k;
  store->deleteKey("b");
  // Deleting a key that does not exist must be harmless.
  store->deleteKey("never written");
  EXPECT_FALSE(store->hasKey("b"));
  EXPECT_EQ(store->getFloat("b", 9), 9);
  EXPECT_TRUE(store->hasKey("a"));
  store->deleteAll();
  for (const char* k : {"a", "b", "c"}) EXPECT_FALSE(store->hasKey(k)) << k;
  store->setInt("a", 4);  // still usable after clearing
  EXPECT_EQ(store->getInt("a"), 4);
}

TEST_P(PrefsContract, FlushKeepsEverythingReadable) {
  store->setInt("Weapon1", 1);
  store->flush();
  store->setInt("Weapon2", 1);
  store->flush();
  EXPECT_EQ(store->getInt("Weapon1"), 1);
  EXPECT_EQ(store->getInt("Weapon2"), 1);
}

// An empty type of the test's own, so EXPECT_THROW proves that the caller's exception itself comes
// out of transaction.
struct Abort {};

TEST_P(PrefsContract, ATransactionLandsWhole) {
  store->setInt("TotalPrice", 100);
  const bool committed = store->transaction([&] {
    store->setInt("TotalPrice", store->getInt("TotalPrice") - 100);
    EXPECT_EQ(store->getInt("TotalPrice"), 0) << "reads inside see the writes so far";
    store->setString("UnlockedWeaponRifle", "Weapon3");
    store->setInt("Weapon4", 1);
  });
  EXPECT_TRUE(committed);
  EXPECT_FALSE(store->inTransaction());
  // The default -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store->getInt("TotalPrice", -1), 0);
  EXPECT_EQ(store->getString("UnlockedWeaponRifle"), "Weapon3");
  EXPECT_EQ(store->getInt("Weapon4"), 1);
}

TEST_P(PrefsContract, AnExceptionUndoesTheWholeTransaction) {
  store->setInt("TotalPrice", 100);
  store->setString("GetReward", "true");
  // The inner transaction joins the outer one, so the outer failure undoes it as well.
  EXPECT_THROW(store->transaction([&] {
    store->setInt("TotalPrice", 0);
    store->deleteKey("GetReward");
    // The inner call reports success although its write is not final yet; the outer transaction
    // still decides.
    EXPECT_TRUE(store->transaction([&] { store->setInt("Weapon4", 1); }));
    throw Abort{};
  }),
               Abort);
  EXPECT_FALSE(store->inTransaction());
  EXPECT_EQ(store->getInt("TotalPrice"), 100);
  EXPECT_EQ(store->getString("GetReward"), "true");
  // Undoing covers three cases here: a changed value returns to 100, a deleted key comes back and
  // a newly written key disappears.
  EXPECT_FALSE(store->hasKey("Weapon4"));
  EXPECT_TRUE(store->transaction([&] { store->setInt("Weapon4", 1); })) << "the store works on afterwards";
  EXPECT_EQ(store->getInt("Weapon4"), 1);
}

TEST(SqlitePrefs, ValuesSurviveReopeningWithOrWithoutFlush) {
  testing_support::TempFolder folder;
  const auto file = folder / "prefs.db";
  {
    // The inner scope destroys this store, so the second open finds a file that nobody else holds.
    auto p = eng::SqlitePrefs::open(file);
    ASSERT_TRUE(p);
    p->setInt("TotalPrice", 15);
    p->setFloat("soundset", 0.1f);
    p->setString("GetReward", "true");
    p->flush();
    p->setInt("Env0LevelCleared", 4);  // written after the last flush
  }
  auto p = eng::SqlitePrefs::open(file);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getInt("TotalPrice"), 15);
  EXPECT_EQ(p->getFloat("soundset"), 0.1f);
  EXPECT_EQ(p->getString("GetReward"), "true");
  EXPECT_EQ(p->getInt("Env0LevelCleared"), 4);
  EXPECT_EQ(p->integrityCheck(), "ok");
  EXPECT_TRUE(p->setAside().empty());
}

TEST(SqlitePrefs, AFolderThatCannotExistFallsBackToMemory) {
  testing_support::TempFolder folder;
  // A regular file stands where a folder is needed, so the folder for prefs.db cannot be made.
  std::FILE* f = std::fopen((folder / "plain-file").c_str(), "w");
  ASSERT_TRUE(f);
  std::fclose(f);
  // The capture has to exist before the store is opened, since the messages come during opening.
  eng::log::Capture log;
  auto store = eng::openPrefsFile(folder / "plain-file" / "prefs.db");
  ASSERT_TRUE(store);
  EXPECT_TRUE(log.contains("cannot be created"));
  EXPECT_TRUE(log.contains("will not be saved"));
  EXPECT_FALSE(store->writeFailed()) << "nothing was lost before the first write";
  store->setInt("k", 1);
  EXPECT_EQ(store->getInt("k"), 1);
  EXPECT_TRUE(store->writeFailed()) << "the write reached no file, and the exit status must say so";
}

TEST(ProcessPrefs, StartsInMemoryAndCanBeReplaced) {
  auto mine = std::make_unique<eng::MemoryPrefs>();
  // Kept to compare identity once ownership has moved into the process-wide slot.
  eng::MemoryPrefs* raw = mine.get();
  auto previous = eng::setPrefs(std::move(mine));
  eng::prefs().setInt("Weapon", 3);
  EXPECT_EQ(raw->getInt("Weapon"), 3);
  // Holding the returned store in back keeps raw valid for the comparisons that follow.
  auto back = eng::setPrefs(std::move(previous));
  EXPECT_EQ(back.get(), raw);
  EXPECT_NE(&eng::prefs(), raw);
  auto none = eng::setPrefs(nullptr);  // an empty store is replaced by a memory one
  eng::prefs().setInt("x", 1);
  EXPECT_EQ(eng::prefs().getInt("x"), 1);
  // none holds the store that was in place at the start, so later tests find it again.
  eng::setPrefs(std::move(none));
}

TEST(SqlitePrefs, IntegersBeyondIntReadAsTheNearestInt) {
  testing_support::TempFolder folder;
  const auto file = folder / "prefs.db";
  // The store lives only for this statement: it creates the table and closes before the raw SQL
  // runs.
  ASSERT_TRUE(eng::SqlitePrefs::open(file));
  // 2147483648 is INT_MAX + 1, the first value that does not fit. Cutting it to 32 bits would give
  // INT_MIN, so the reads must clamp instead.
  testing_support::execSql(file, "INSERT INTO prefs VALUES('big', 0, 9999999999), ('small', 0, -9999999999), "
                                 "('edge', 0, 2147483648)");
  auto p = eng::SqlitePrefs::open(file);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getInt("big"), INT_MAX);
  EXPECT_EQ(p->getInt("small"), INT_MIN);
  EXPECT_EQ(p->getInt("edge"), INT_MAX);
}

TEST(SqlitePrefs, AWriteThatFailsAfterOpeningIsReportedOnceAndRemembered) {
  testing_support::TempFolder folder;
  const auto file = folder / "prefs.db";
  auto p = eng::SqlitePrefs::open(file);
  ASSERT_TRUE(p);
  p->setInt("TotalPrice", 5);
  EXPECT_FALSE(p->writeFailed());
  // The trigger is added through a second connection while p stays open, so p's later inserts fail
  // with this text.
  testing_support::execSql(file, "CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
  eng::log::Capture log;
  // One write alone and two in a transaction all meet the trigger, yet the log may carry only one
  // report.
  p->setInt("TotalPrice", 15);
  p->transaction([&] {
    p->setInt("Env0LevelCleared", 1);
    p->setInt("TotalPrice", 25);
  });
  EXPECT_TRUE(p->writeFailed());
  EXPECT_EQ(log.count("Progress from here on is not saved"), 1);
  EXPECT_TRUE(log.contains("disk says no"));
  // The last value that was really stored is still read; neither 15 nor 25 shows.
  EXPECT_EQ(p->getInt("TotalPrice"), 5);
}

}  // namespace
