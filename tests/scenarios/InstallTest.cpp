// The installed layout: `cmake --install` into a fresh prefix gives a game that runs from there,
// finds its content under the prefix (not in the source tree), wins its first level, and says
// its version and the digest of that content.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& cmd, int& status) {
  std::string out;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return out;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
  const int raw = pclose(p);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

TEST(Install, TheInstalledGameRunsFromItsPrefixWithItsOwnContent) {
  char tmpl[] = "/tmp/zedline-install-XXXXXX";
  const fs::path prefix = mkdtemp(tmpl);
  int status = -1;
  const std::string installed = run("cmake --install '" ZEDLINE_BUILD_DIR "' --prefix '" + prefix.string() + "'", status);
  ASSERT_EQ(status, 0) << installed;
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/applications/zedline.desktop"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/zedline/content/project.json"));

  const std::string out = run("env -u ZEDLINE_CONTENT SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '" +
                                  (prefix / "bin/zedline").string() + "' --headless --autoplay --env 0 --level 0 --seed 1 --data-dir '" +
                                  (prefix / "data").string() + "'",
                              status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("Content: " + (prefix / "share/zedline/content").string()), std::string::npos) << out;
  EXPECT_NE(out.find("level 0 env 0: won"), std::string::npos) << out;
  const std::string version = run("env -u ZEDLINE_CONTENT '" + (prefix / "bin/zedline").string() + "' --version", status);
  EXPECT_EQ(status, 0) << version;
  EXPECT_TRUE(std::regex_search(version, std::regex(R"(^zedline [0-9]+\.[0-9]+\.[0-9]+\ncontent [0-9a-f]{16} )")))
      << version;
  std::error_code ec;
  fs::remove_all(prefix, ec);
}

}  // namespace
