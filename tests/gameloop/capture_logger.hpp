#pragma once

// Keeps every log record that passes the facade, for tests that check what
// the game loop logs. The facade takes one logger per process, so the first
// call installs it and every later call returns the same one.

#include "gameloop/log.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pawforge_test {

class CaptureLogger final : public pawforge::log::Logger {
 public:
  struct Record {
    pawforge::log::Level level;
    std::string target;
    std::string message;
  };

  bool enabled(pawforge::log::Level, std::string_view) const override { return true; }
  void log(pawforge::log::Level level, std::string_view target, std::string_view message) override {
    records.push_back({level, std::string(target), std::string(message)});
  }
  void flush() override {}

  std::vector<std::string> messages(pawforge::log::Level level) const {
    std::vector<std::string> found;
    for (const Record& record : records) {
      if (record.level == level) {
        found.push_back(record.message);
      }
    }
    return found;
  }

  std::vector<Record> records;
};

inline CaptureLogger& capture_logger() {
  static CaptureLogger* installed = [] {
    auto logger = std::make_unique<CaptureLogger>();
    CaptureLogger* kept = logger.get();
    if (!pawforge::log::set_logger(std::move(logger))) {
      return static_cast<CaptureLogger*>(nullptr);
    }
    pawforge::log::set_max_level(pawforge::log::Level::Debug);
    return kept;
  }();
  if (installed == nullptr) {
    ADD_FAILURE() << "another logger was installed before the capture logger";
    static CaptureLogger unused;
    return unused;
  }
  installed->records.clear();
  return *installed;
}

}  // namespace pawforge_test
