/*
 * Sends each log line to the live captures, then to stderr unless quiet, then to the file if one
 * is open. One State object, built on first use, holds the sinks, the registered captures and the
 * warnings already given.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <set>

namespace eng::log {
namespace {

struct State {
  std::shared_ptr<spdlog::logger> terminal;
  std::shared_ptr<spdlog::logger> file;
  std::vector<Capture*> captures;
  std::set<std::string, std::less<>> once;
  bool quiet = false;
};

State& state() {
  static State s = [] {
    State st;
    st.terminal = std::make_shared<spdlog::logger>("zedline", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    st.terminal->set_pattern("[%L] %v");
    return st;
  }();
  return s;
}

spdlog::level::level_enum toSpd(Level l) {
  switch (l) {
    case Level::Info: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void write(Level level, std::string_view text) {
  State& s = state();
  for (Capture* c : s.captures) c->lines_.push_back({level, std::string(text)});
  // The text is passed as an argument, not as the format, so braces in it are printed as they are.
  if (!s.quiet) s.terminal->log(toSpd(level), "{}", text);
  if (s.file) s.file->log(toSpd(level), "{}", text);
}

void warnOnce(std::string_view text) {
  State& s = state();
  // The set's transparent comparison looks up the view without building a string; a copy is made
  // only for a new text.
  if (s.once.find(text) != s.once.end()) return;
  s.once.emplace(text);
  warn(text);
}

void resetOnce() { state().once.clear(); }

bool openFile(const std::string& path) {
  try {
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    auto logger = std::make_shared<spdlog::logger>("zedline-file", sink);
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%L] %v");
    // Info is the lowest level toSpd() yields, so each line is flushed as it is written and
    // survives a crash of the process.
    logger->flush_on(spdlog::level::info);
    // Assigned last, so a failed open leaves a file opened earlier in use.
    state().file = logger;
    return true;
  } catch (const spdlog::spdlog_ex&) {
    return false;
  }
}

void setQuiet(bool quiet) { state().quiet = quiet; }

// Registered by address, so a capture must stay where it was built, which the deleted copy
// operations ensure.
Capture::Capture() { state().captures.push_back(this); }

Capture::~Capture() {
  auto& v = state().captures;
  // Without this write() would append to a destroyed object. Removing by address lets captures end
  // in any order.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool Capture::contains(std::string_view part) const { return count(part) > 0; }

int Capture::count(std::string_view part) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const Line& l) { return l.text.find(part) != std::string::npos; }));
}

}  // namespace eng::log
