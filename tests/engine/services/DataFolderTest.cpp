// Where saved progress lives.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"

namespace {

// Sets or unsets environment variables for one test and puts them back afterwards.
class EnvGuard {
 public:
  void set(const char* name, const char* value) {
    // Only the first change of a name saves its value; saving again on a second call would store
    // the test's own value as the original.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // Copied into a string because the pointer from getenv may go stale once the variable is
      // set. An unset variable is kept apart from one set to empty.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvGuard() {
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    // The folder override is global state as well, so it is dropped here lest it reach the next
    // test.
    eng::setDataFolder({});
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

struct FolderCase {
  const char* xdg;   // nullptr: unset
  const char* home;  // nullptr: unset
  std::string expected;
};

class DataFolderRules : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderRules, FollowTheXdgRules) {
  EnvGuard env;
  env.set("XDG_DATA_HOME", GetParam().xdg);
  env.set("HOME", GetParam().home);
  EXPECT_EQ(eng::dataFolder().string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DataFolderRules,
                         ::testing::Values(FolderCase{"/data/xdg", "/home/p", "/data/xdg/zedline"},
                                           FolderCase{nullptr, "/home/p", "/home/p/.local/share/zedline"},
                                           FolderCase{"", "/home/p", "/home/p/.local/share/zedline"},
                                           // relative values are ignored by the XDG rules
                                           FolderCase{"relative/dir", "/home/p", "/home/p/.local/share/zedline"},
                                           FolderCase{nullptr, nullptr, "zedline-data"}));

TEST(DataFolder, OverrideWinsAndIsCreatedOnDemand) {
  EnvGuard env;
  env.set("XDG_DATA_HOME", "/data/xdg");
  testing_support::TempFolder tmp;
  // Two missing levels, so ensuring the folder has to create the parent too.
  const auto mine = tmp / "nested" / "saves";
  eng::setDataFolder(mine);
  // An override is used exactly as given, with no application folder added, unlike the paths built
  // from the environment.
  EXPECT_EQ(eng::dataFolder(), mine);
  EXPECT_TRUE(eng::ensureDataFolder());
  EXPECT_TRUE(std::filesystem::is_directory(mine));
  // An empty path removes the override, and the environment decides again.
  eng::setDataFolder({});
  EXPECT_EQ(eng::dataFolder().string(), "/data/xdg/zedline");
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReported) {
  EnvGuard env;
  testing_support::TempFolder tmp;
  std::FILE* f = std::fopen((tmp / "file").c_str(), "w");
  ASSERT_TRUE(f);
  std::fclose(f);
  // A regular file stands where a parent folder is needed, so creation fails whatever the user's
  // permissions are.
  eng::setDataFolder(tmp / "file" / "saves");
  eng::log::Capture log;
  EXPECT_FALSE(eng::ensureDataFolder());
  EXPECT_TRUE(log.contains("cannot be created"));
}

}  // namespace
