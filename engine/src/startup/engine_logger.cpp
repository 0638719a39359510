#include "startup/engine_logger.hpp"

#include "base/line_output.hpp"

#include <memory>
#include <utility>

namespace pawforge {

EngineLogger::EngineLogger(std::unordered_set<std::string> allowed_prefixes)
    : allowed_prefixes_(std::move(allowed_prefixes)) {}

bool EngineLogger::enabled(log::Level, std::string_view target) const {
  const std::string prefix(target.substr(0, target.find(':')));
  return allowed_prefixes_.contains(prefix);
}

void EngineLogger::log(log::Level level, std::string_view target, std::string_view message) {
  if (!enabled(level, target)) {
    return;
  }
  // One line at a time even into a pipe, so a watcher sees each record as it
  // happens and a killed process loses none; never waited on, so an output
  // that nobody reads cannot stop the game.
  standard_output().write(format_line(level, target, message));
}

void EngineLogger::flush() {}

std::string EngineLogger::format_line(log::Level level, std::string_view target, std::string_view message) {
  return fmt::format("[ {:<5} {} ] {}\n", log::level_name(level), target, message);
}

void install_engine_logger(std::string_view package_name) {
  auto logger = std::make_unique<EngineLogger>(std::unordered_set<std::string>{"pawforge", std::string(package_name)});
  if (log::set_logger(std::move(logger))) {
    log::set_max_level(log::Level::Debug);
  } else {
    standard_error().write("Could not initialize default logger.\n");
  }
}

}  // namespace pawforge
