#pragma once
// Checks on how callers use the engine. A broken rule stops debug and sanitizer builds at once
// with a message naming the rule; a release build logs it once per rule and goes on as safely as
// the caller allows (the caller decides what "safely" is).
#include <string_view>

namespace eng::check {

/// Reports a broken rule (see ENG_ASSERT); returns only in release builds or under a test handler.
void failed(std::string_view rule, const char* file, int line);
/// True when failed() stops the program (debug and sanitizer builds).
bool stops();
/// Forgets which rules a release build has already logged (tests).
void forgetReported();

}  // namespace eng::check

/// Checks `condition`; when it is false, reports `rule` (a sentence naming what the caller did
/// wrong). The statement after it runs in release builds only when the condition held or the
/// caller handles the false case itself, e.g. `if (!ENG_CHECK(...)) return;`.
#define ENG_ASSERT(condition, rule)                                         \
  do {                                                                      \
    if (!(condition)) ::eng::check::failed((rule), __FILE__, __LINE__);     \
  } while (0)

/// Like ENG_ASSERT, as an expression: the condition's value, after reporting a false one.
#define ENG_CHECK(condition, rule) \
  ((condition) ? true : (::eng::check::failed((rule), __FILE__, __LINE__), false))
