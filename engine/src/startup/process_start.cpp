/*
 * Runs the process's first steps. It installs the logger, reads the command line (or shows the
 * help box and exits) and logs the banner.
 */
#include "startup/process_start.hpp"

#include "base/log.hpp"
#include "startup/engine_logger.hpp"
#include "startup/heading.hpp"
#include "startup/help_text.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <utility>

namespace pawforge {
namespace {

constexpr std::string_view TARGET = "pawforge::gameloop";

}  // namespace

void install_engine_logger(std::string_view package_name) {
  auto logger = std::make_unique<EngineLogger>(std::unordered_set<std::string>{"pawforge", std::string(package_name)});
  if (log::set_logger(std::move(logger))) {
    log::set_max_level(log::Level::Debug);
  } else {
    std::fputs("Could not initialize default logger.\n", stderr);
  }
}

std::vector<std::string> program_arguments(int argc, const char* const argv[]) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.emplace_back(argv[i]);
  }
  return arguments;
}

LaunchChoices read_command_line_or_exit(const GameInfo& info, const std::vector<std::string>& arguments) {
  auto choices = read_command_line(arguments, info);
  if (!choices) {
    show_help_text(choices.error().text);
    // Exits with 1 even when help was asked for. std::exit runs static destructors but not those
    // of automatic objects still on the stack.
    std::exit(1);
  }
  return *choices;
}

void log_engine_banner() {
  log_heading("🐶 PAWFORGE Game Engine 🐶");
  SDL_version version;
  // SDL_GetVersion reports the linked library's version and needs no SDL_Init.
  SDL_GetVersion(&version);
  PF_LOG_INFO(TARGET, "Starting SDL version {}.{}.{}", version.major, version.minor, version.patch);
}

}  // namespace pawforge
