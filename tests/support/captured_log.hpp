#pragma once

// Keeps every log record that passes the facade, for tests that check what
// the engine logs. The facade takes one logger per process: the first call
// installs this one at the most verbose level, later calls return it.

#include "base/log.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pawforge_test {

struct LogLine {
  pawforge::log::Level level;
  std::string target;
  std::string message;
  bool operator==(const LogLine&) const = default;
};

inline void PrintTo(const LogLine& line, std::ostream* os) {
  *os << pawforge::log::level_name(line.level) << " " << line.target << " " << line.message;
}

class CapturedLog final : public pawforge::log::Logger {
 public:
  bool enabled(pawforge::log::Level, std::string_view) const override { return true; }
  void log(pawforge::log::Level level, std::string_view target, std::string_view message) override {
    lines.push_back({level, std::string(target), std::string(message)});
  }
  void flush() override {}

  // The messages of one level, in order.
  std::vector<std::string> messages(pawforge::log::Level level) const {
    std::vector<std::string> found;
    for (const LogLine& line : lines) {
      if (line.level == level) {
        found.push_back(line.message);
      }
    }
    return found;
  }

  std::vector<LogLine> lines;
};

// The process's captured log, installed on first use.
inline CapturedLog& captured_log() {
  static CapturedLog* installed = [] {
    auto logger = std::make_unique<CapturedLog>();
    CapturedLog* kept = logger.get();
    if (!pawforge::log::set_logger(std::move(logger))) {
      return static_cast<CapturedLog*>(nullptr);
    }
    pawforge::log::set_max_level(pawforge::log::Level::Trace);
    return kept;
  }();
  if (installed == nullptr) {
    ADD_FAILURE() << "another logger was installed before the captured log";
    static CapturedLog unused;
    return unused;
  }
  return *installed;
}

// The captured log, emptied: what a test reads afterwards is its own.
inline CapturedLog& capture_log() {
  CapturedLog& log = captured_log();
  log.lines.clear();
  return log;
}

}  // namespace pawforge_test
