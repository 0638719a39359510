#pragma once

// The process-wide logging facade: one installed logger, one maximum level.
// Records are formatted only after both the level and the target pass, so a
// filtered-out record costs a comparison and a set lookup.

#include <fmt/core.h>

#include <memory>
#include <string>
#include <string_view>

namespace pawforge::log {

// Most severe first; a record passes when its level <= the maximum level.
enum class Level { Off = 0, Error = 1, Warn = 2, Info = 3, Debug = 4, Trace = 5 };

std::string_view level_name(Level level);

class Logger {
 public:
  virtual ~Logger() = default;
  virtual bool enabled(Level level, std::string_view target) const = 0;
  virtual void log(Level level, std::string_view target, std::string_view message) = 0;
  virtual void flush() = 0;
};

// Installs the process-wide logger. Fails (returns false, keeps the first)
// when one is already installed.
bool set_logger(std::unique_ptr<Logger> logger);

void set_max_level(Level level);
Level max_level();

// True when a record of this level and target would reach the logger.
bool enabled(Level level, std::string_view target);

// Hands a finished record to the logger; records that fail `enabled` are dropped.
void write(Level level, std::string_view target, std::string_view message);

template <class... Args>
void record(Level level, std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
  if (enabled(level, target)) {
    write(level, target, fmt::format(format, std::forward<Args>(args)...));
  }
}

}  // namespace pawforge::log

#define PF_LOG_ERROR(target, ...) ::pawforge::log::record(::pawforge::log::Level::Error, target, __VA_ARGS__)
#define PF_LOG_WARN(target, ...) ::pawforge::log::record(::pawforge::log::Level::Warn, target, __VA_ARGS__)
#define PF_LOG_INFO(target, ...) ::pawforge::log::record(::pawforge::log::Level::Info, target, __VA_ARGS__)
#define PF_LOG_DEBUG(target, ...) ::pawforge::log::record(::pawforge::log::Level::Debug, target, __VA_ARGS__)
#define PF_LOG_TRACE(target, ...) ::pawforge::log::record(::pawforge::log::Level::Trace, target, __VA_ARGS__)
