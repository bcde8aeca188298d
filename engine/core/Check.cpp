/*
 * Reports a broken usage rule: without NDEBUG it prints the message and aborts, with NDEBUG it
 * logs an error and returns to the caller.
 */
#include "engine/core/Check.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace eng::check {

bool stops() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

namespace {
std::set<std::string, std::less<>>& reported() {
  static std::set<std::string, std::less<>> rules;
  return rules;
}
}  // namespace

void forgetReported() { reported().clear(); }

void failed(std::string_view rule, const char* file, int line) {
  const std::string text = "Engine misuse: " + std::string(rule) + " (" + file + ":" + std::to_string(line) + ")";
  if (stops()) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
  }
  // Keyed by the rule text alone, so the same rule broken at another place stays silent until
  // forgetReported().
  if (reported().insert(std::string(rule)).second) log::error(text);
}

}  // namespace eng::check
