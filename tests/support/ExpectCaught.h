#pragma once
// Runs a misuse of the engine twice: a build whose checks stop (debug, sanitizers) dies with the
// rule's message; a release build logs the rule once and goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/Log.h"

namespace testsupport {

inline void expectCaught(const std::function<void()>& misuse, const char* rule) {
  eng::check::forgetReported();
  if (eng::check::stops()) {
    EXPECT_DEATH(misuse(), rule);
    return;
  }
  eng::log::Capture log;
  misuse();
  misuse();
  EXPECT_EQ(log.count(std::string("Engine misuse: ") + rule), 1) << "once per rule";
}

}  // namespace testsupport
