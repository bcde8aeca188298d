// A run whose store stops taking writes part way through (the disk fills, another program locks
// the table) plays on, says once that its progress is not saved, and ends with its own status
// rather than the status of the level it won.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "app/Options.h"
#include "tests/app/BotRun.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "tests/engine/services/RawSqlite.h"

namespace {

constexpr long kBreakAtFrame = 30;  // well before the bot can win
constexpr int kProgressNotSaved = 4;

// Makes every write to the store fail from a frame on, as another program would.
class StoreBreaker : public zedline::FrameProbe {
 public:
  explicit StoreBreaker(std::filesystem::path file) : file_(std::move(file)) {}
  void afterTick() override {
    if (++frame_ != kBreakAtFrame) return;
    testing_support::execSql(file_,
                             "CREATE TRIGGER no_inserts BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                             "CREATE TRIGGER no_updates BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }

 private:
  std::filesystem::path file_;
  long frame_ = 0;
};

TEST(SaveFailure, AWinWhoseWritesFailExitsWithTheUnsavedStatusAndOneMessage) {
  char dir[] = "/tmp/zedline-savefailure-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const zedline::Options o = zedline::testsupport::botRun(0, dir);

  StoreBreaker breaker(std::filesystem::path(dir) / "prefs.sqlite3");
  eng::log::Capture log;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int status = -1;
  {
    zedline::GameApp app(o);
    app.setProbe(&breaker);
    status = app.run();
  }
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  eng::setPrefs(nullptr);
  std::filesystem::remove_all(dir);

  EXPECT_NE(out.find("level 0 env 0: won"), std::string::npos) << out << "the bot wins the level all the same";
  EXPECT_EQ(status, kProgressNotSaved) << err;
  EXPECT_EQ(log.count("Progress from here on is not saved"), 1) << "said once, not once a write";
  EXPECT_TRUE(log.contains("disk full"));
  EXPECT_NE(err.find("zedline: progress of this run was not saved"), std::string::npos) << err;
}

}  // namespace
