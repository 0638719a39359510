#pragma once

// Keeps every log record, for tests of what the renderer logs. The facade
// takes one logger per process: the first call installs it, and each call
// clears what it holds.

#include "gameloop/log.hpp"

#include <gtest/gtest.h>

#include <memory>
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

class LogCapture final : public pawforge::log::Logger {
 public:
  bool enabled(pawforge::log::Level, std::string_view) const override { return true; }
  void log(pawforge::log::Level level, std::string_view target, std::string_view message) override {
    lines.push_back({level, std::string(target), std::string(message)});
  }
  void flush() override {}

  std::vector<LogLine> lines;
};

inline LogCapture& capture_log() {
  static LogCapture* installed = [] {
    auto logger = std::make_unique<LogCapture>();
    LogCapture* kept = logger.get();
    pawforge::log::set_max_level(pawforge::log::Level::Debug);
    return pawforge::log::set_logger(std::move(logger)) ? kept : nullptr;
  }();
  if (installed == nullptr) {
    ADD_FAILURE() << "another logger was installed first";
    static LogCapture unused;
    return unused;
  }
  installed->lines.clear();
  return *installed;
}

}  // namespace pawforge_test
