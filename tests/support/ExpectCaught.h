#pragma once
// Runs a misuse of the engine twice: a build whose checks stop (debug, sanitizers) dies with the
// rule's message; a release build logs the rule once and goes on (what it then does is for the
// caller to check where eng::check::stops() is false).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Check.h"
#include "engine/core/Log.h"

namespace testsupport {

/// The rule as a pattern that matches its own text (rules name calls, "destroyImmediate()").
inline std::string literalPattern(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

inline void expectCaught(const std::function<void()>& misuse, const char* rule) {
  eng::check::forgetReported();
  if (eng::check::stops()) {
    EXPECT_DEATH(misuse(), literalPattern(rule));
    return;
  }
  eng::log::Capture log;
  misuse();
  misuse();
  EXPECT_EQ(log.count(std::string("Engine misuse: ") + rule), 1) << "once per rule";
}

}  // namespace testsupport
