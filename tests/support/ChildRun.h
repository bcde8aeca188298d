#pragma once
// Runs the zedline executable as a child process (offscreen video, silent audio) and collects
// what it writes to its standard output (the summary lines, the hash, the version) and, when
// asked, its log on standard error too.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct ChildRun {
  int status = -1;
  std::string out;  // standard output, and standard error when asked for
};

enum class ChildLog { Dropped, Kept };

/// `args` are already quoted for the shell; the child's standard error (its log) is dropped or
/// kept in `out` after its standard output.
inline ChildRun zedline(const std::string& args, ChildLog log = ChildLog::Dropped) {
  const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '") + ZEDLINE_EXE + "' " + args +
                          (log == ChildLog::Kept ? " 2>&1" : " 2>/dev/null");
  ChildRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace testsupport
