#include "startup/engine_logger.hpp"

#include <cstdio>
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
  const std::string line = format_line(level, target, message);
  std::fwrite(line.data(), 1, line.size(), stdout);
  // One line at a time even into a pipe, so a watcher sees each record as it
  // happens and a killed process loses none.
  std::fflush(stdout);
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
    std::fputs("Could not initialize default logger.\n", stderr);
  }
}

}  // namespace pawforge
