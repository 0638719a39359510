#pragma once

#include "base/log.hpp"

#include <string>
#include <string_view>
#include <unordered_set>

namespace pawforge {

// Prints the records of the engine and of the game, one line each on
// standard output; records of any other library are dropped.
class EngineLogger final : public log::Logger {
 public:
  explicit EngineLogger(std::unordered_set<std::string> allowed_prefixes);

  bool enabled(log::Level level, std::string_view target) const override;
  void log(log::Level level, std::string_view target, std::string_view message) override;
  void flush() override;

  // "[ " + level padded to 5 + " " + target + " ] " + message + "\n"
  static std::string format_line(log::Level level, std::string_view target, std::string_view message);

 private:
  std::unordered_set<std::string> allowed_prefixes_;
};

// Installs an EngineLogger for "pawforge" and the game's package and admits
// records up to DEBUG. When a logger is installed already, says so on
// standard error and leaves the level alone.
void install_engine_logger(std::string_view package_name);

}  // namespace pawforge
