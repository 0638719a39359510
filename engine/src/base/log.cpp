/*
 * Holds the single installed logger and the maximum level that every record is checked against.
 * `enabled` compares the level with the atomic maximum first and asks the logger only after that,
 * so with no logger installed every record is dropped. `write` runs the same check again before
 * handing a record on.
 */
#include "base/log.hpp"

#include <atomic>

namespace pawforge::log {
namespace {

// Written once at start-up, before anything logs; read from everywhere after.
std::unique_ptr<Logger>& installed_logger() {
  static std::unique_ptr<Logger> logger;
  return logger;
}

// Starts at Off, so no record passes until `set_max_level` raises it.
std::atomic<Level> g_max_level{Level::Off};

}  // namespace

std::string_view level_name(Level level) {
  switch (level) {
    case Level::Error: return "ERROR";
    case Level::Warn: return "WARN";
    case Level::Info: return "INFO";
    case Level::Debug: return "DEBUG";
    case Level::Trace: return "TRACE";
    case Level::Off: break;
  }
  return "OFF";
}

bool set_logger(std::unique_ptr<Logger> logger) {
  auto& slot = installed_logger();
  if (slot) {
    return false;
  }
  slot = std::move(logger);
  return true;
}

void set_max_level(Level level) { g_max_level.store(level, std::memory_order_relaxed); }

Level max_level() { return g_max_level.load(std::memory_order_relaxed); }

bool enabled(Level level, std::string_view target) {
  // Off needs its own test. With the maximum at Off, an Off record gives 0 > 0, which is false,
  // and would pass the comparison.
  if (level == Level::Off || level > max_level()) {
    return false;
  }
  const auto& logger = installed_logger();
  return logger && logger->enabled(level, target);
}

void write(Level level, std::string_view target, std::string_view message) {
  if (enabled(level, target)) {
    installed_logger()->log(level, target, message);
  }
}

}  // namespace pawforge::log
