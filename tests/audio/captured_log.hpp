#pragma once

// Records every log line of the test process, so a test can check what the
// audio backend logged. Installed on first use; the facade keeps the first
// logger for the life of the process.

#include "gameloop/log.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pawforge_test {

struct LogLine {
  pawforge::log::Level level;
  std::string target;
  std::string message;
};

class CapturedLog {
 public:
  static CapturedLog& get() {
    static CapturedLog* log = [] {
      auto* made = new CapturedLog();
      pawforge::log::set_logger(std::make_unique<Sink>(*made));
      pawforge::log::set_max_level(pawforge::log::Level::Trace);
      return made;
    }();
    return *log;
  }

  std::vector<LogLine> lines() const {
    std::scoped_lock lock(mutex_);
    return lines_;
  }

  void clear() {
    std::scoped_lock lock(mutex_);
    lines_.clear();
  }

 private:
  class Sink final : public pawforge::log::Logger {
   public:
    explicit Sink(CapturedLog& log) : log_(log) {}
    bool enabled(pawforge::log::Level, std::string_view) const override { return true; }
    void log(pawforge::log::Level level, std::string_view target, std::string_view message) override {
      std::scoped_lock lock(log_.mutex_);
      log_.lines_.push_back({level, std::string(target), std::string(message)});
    }
    void flush() override {}

   private:
    CapturedLog& log_;
  };

  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace pawforge_test
