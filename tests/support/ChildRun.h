#pragma once
// Runs the zedline executable as a child process (offscreen video, silent audio) and collects
// what it writes to its standard output: the summary lines, the hash, the version.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct ChildRun {
  int status = -1;
  std::string out;  // standard output only
};

/// `args` are already quoted for the shell; the child's standard error is dropped.
inline ChildRun zedline(const std::string& args) {
  const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '") + ZEDLINE_EXE + "' " + args +
                          " 2>/dev/null";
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
